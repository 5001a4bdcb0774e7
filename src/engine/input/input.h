#pragma once

#include "base/vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are in screen pixels with the origin at the bottom-left
/// and y up, as the renderer's, so the UI can hit-test against what it drew without converting.
struct Touch {
    std::int32_t fingerId = 0;
    base::Vector2 position;
    /// Movement since the last frame.
    base::Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// The keys the game reads. Escape is also the phone's Back button.
// clang-format off
enum class Key {
    Escape, Return, Space, Backspace, Tab, Up, Down, Left, Right,
    // Letters and modifiers, for desktop tools such as the free camera.
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftShift, LeftControl, LeftAlt,
    Count
};
// clang-format on

/// The input of the current frame, as the UI's event system reads it. The window fills it at
/// the input stage of each frame; tests fill it by hand. The mouse acts as the touch with id 0.
class Input {
public:
    /// The finger id the mouse presses as.
    static constexpr std::int32_t kMouseFinger = 0;

    /// The process-wide input, there whether or not a window is.
    static Input& Current();

    /// Starts a frame: began and moved touches become stationary, ended ones go, and the keys
    /// and text of the last frame are forgotten. The window calls it before it adds events.
    void BeginFrame();

    // What the window (or a test) reports.
    void TouchDown(std::int32_t fingerId, base::Vector2 position);
    void TouchMove(std::int32_t fingerId, base::Vector2 position);
    void TouchUp(std::int32_t fingerId, base::Vector2 position, bool canceled = false);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void AddText(std::string_view utf8) { text += utf8; }
    void SetMousePosition(base::Vector2 position) { mousePosition = position; }
    /// A desktop mouse entered (true) or left (false) the window. While it is over the window and
    /// no button is held it hovers: the UI sends enter, move and exit events at its position.
    void SetMouseOver(bool over) { mouseOver = over; }

    // What the game reads.
    const std::vector<Touch>& Touches() const { return touches; }
    std::int32_t TouchCount() const { return static_cast<std::int32_t>(touches.size()); }
    /// The touch with that finger id this frame, or nullptr.
    const Touch* FindTouch(std::int32_t fingerId) const;
    base::Vector2 MousePosition() const { return mousePosition; }
    /// A desktop mouse is over the window; touch screens have none.
    bool MouseOver() const { return mouseOver; }
    /// Held now.
    bool GetKey(Key key) const { return held[Index(key)]; }
    /// Went down during this frame.
    bool GetKeyDown(Key key) const { return pressed[Index(key)]; }
    bool GetKeyUp(Key key) const { return released[Index(key)]; }
    /// "Horizontal" (Left/Right, A/D) or "Vertical" (Down/Up, S/W): -1, 0 or 1 from the held keys;
    /// 0 for any other name.
    float GetAxis(std::string_view axis) const;
    /// What the game asks of the mouse cursor; a window applies it where it can.
    bool cursorConfined = false;
    bool cursorVisible = true;
    /// Text typed during this frame, UTF-8.
    const std::string& InputString() const { return text; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    Touch* Find(std::int32_t fingerId);

    std::vector<Touch> touches;
    // A finger that went down and up within one frame shows as began, then as ended next frame:
    // the UI must see the press to see the click.
    std::vector<Touch> endingNextFrame;
    base::Vector2 mousePosition;
    bool mouseOver = false;
    std::array<bool, static_cast<std::size_t>(Key::Count)> held{}, pressed{}, released{};
    std::string text;
};

}  // namespace engine
