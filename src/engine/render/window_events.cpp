/*
 * Translates SDL events into calls on the input and runtime objects. Mouse and finger positions
 * are first converted to screen pixels with the origin at the bottom-left, whereas SDL counts from
 * the top. The left mouse button is fed through the same touch calls as real fingers, under an id
 * of its own. Events and keys without a mapping are ignored.
 */
#include "engine/render/window_events.h"

#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/input/input.h"

#include <SDL.h>

#include <optional>

namespace engine {
namespace {

// The mouse presses as the touch with id 0; fingers of a real touch screen follow from 1.
constexpr std::int32_t kMouseFinger = Input::kMouseFinger;

// Scales window points to screen pixels and flips y. For an 800 by 600 window over a 1600 by 1200
// screen, (200, 150) becomes (400, 900).
base::Vector2 FromWindow(const WindowMapping& mapping, float x, float y) {
    // A window size of 0 or less is replaced by 1, which keeps the division defined.
    const float sx = float(mapping.screenWidth) / float(mapping.windowWidth > 0 ? mapping.windowWidth : 1);
    const float sy = float(mapping.screenHeight) / float(mapping.windowHeight > 0 ? mapping.windowHeight : 1);
    return {x * sx, float(mapping.screenHeight) - y * sy};
}

// SDL gives finger positions as fractions of the window, so the window's size is not needed:
// (0.25, 0.25) on a 1600 by 1200 screen is (400, 900).
base::Vector2 FromTouch(const WindowMapping& mapping, float x, float y) {
    return {x * float(mapping.screenWidth), (1 - y) * float(mapping.screenHeight)};
}

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        // The back button of Android devices arrives as this key code and acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        default:
            // SDL's letter codes are consecutive, so the distance from SDLK_a is added to Key::A;
            // this needs the letters in Key to be consecutive as well. SDLK_c, for example, is
            // Key::A plus 2.
            if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
            return std::nullopt;
    }
}

std::int32_t FingerId(SDL_FingerID finger) {
    // SDL's finger ids are 64-bit. The mask keeps the low 30 bits, so the sum fits the result and
    // lies between 1 and 2^30, never reaching the mouse's 0: finger 0 becomes 1 and finger 5
    // becomes 6.
    return 1 + std::int32_t(finger & 0x3FFFFFFF);
}

}  // namespace

void TranslateEvent(const SDL_Event& event, const WindowMapping& mapping, Input& input, Runtime& runtime) {
    switch (event.type) {
        case SDL_QUIT:
            base::log::Info("the window was closed");
            runtime.Quit(0);
            break;
        case SDL_WINDOWEVENT:
            // Pausing follows minimise and restore, while focus is reported separately, so a
            // window that merely loses focus is not paused from here.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) runtime.SetPaused(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) runtime.SetPaused(false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) runtime.SetFocused(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime.SetFocused(false);
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) input.SetMouseOver(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Other buttons produce no touch, here or on release.
            if (event.button.button == SDL_BUTTON_LEFT)
                input.TouchDown(kMouseFinger,
                                FromWindow(mapping, float(event.button.x), float(event.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                input.TouchUp(kMouseFinger,
                              FromWindow(mapping, float(event.button.x), float(event.button.y)));
            break;
        case SDL_MOUSEMOTION: {
            const auto position = FromWindow(mapping, float(event.motion.x), float(event.motion.y));
            input.SetMousePosition(position);
            // Sent for every motion, whether or not the button is down.
            input.TouchMove(kMouseFinger, position);
            // Motion that a touch screen makes up for its fingers is no mouse to hover.
            if (event.motion.which != SDL_TOUCH_MOUSEID) input.SetMouseOver(true);
            break;
        }
        case SDL_FINGERDOWN:
            input.TouchDown(FingerId(event.tfinger.fingerId),
                            FromTouch(mapping, event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            input.TouchMove(FingerId(event.tfinger.fingerId),
                            FromTouch(mapping, event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            input.TouchUp(FingerId(event.tfinger.fingerId),
                          FromTouch(mapping, event.tfinger.x, event.tfinger.y));
            break;
        case SDL_KEYDOWN:
            // SDL repeats the key-down event while a key is held; skipping the repeats passes on
            // one KeyDown for each press.
            if (const auto key = KeyOf(event.key.keysym.sym); key && !event.key.repeat) input.KeyDown(*key);
            break;
        case SDL_KEYUP:
            if (const auto key = KeyOf(event.key.keysym.sym)) input.KeyUp(*key);
            break;
        case SDL_TEXTINPUT:
            // Typed text comes as its own UTF-8 event, apart from the key events, so it reflects
            // the keyboard layout and any input method.
            input.AddText(event.text.text);
            break;
        default:
            break;
    }
}

}  // namespace engine
