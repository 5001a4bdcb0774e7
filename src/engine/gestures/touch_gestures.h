#pragma once

#include "base/delegate.h"
#include "base/vector.h"
#include "engine/scene/component.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {

/// What a gesture handler is told.
struct Gesture {
    std::int32_t fingerIndex = 0;
    std::int32_t touchCount = 0;
    base::Vector2 position;
    base::Vector2 startPosition;
    base::Vector2 deltaPosition;
    /// From the start to here.
    base::Vector2 swipeVector;
    /// The change of the distance between two fingers in this frame; positive when they part.
    float deltaPinch = 0;
    /// Seconds since the touch began.
    float actionTime = 0;
    bool isOverGui = false;
};

enum class GestureEvent : std::int32_t {
    TouchStart,
    TouchDown,
    TouchUp,
    Cancel,
    OverUIElement,
    UIElementTouchUp,
    SwipeStart,
    Swipe,
    DragStart,
    Drag,
    DragEnd,
    Pinch,
    PinchIn,
    PinchOut,
    PinchEnd,
    TwoFingerSwipeEnd,
    Count
};

/// Turns the frame's touches into gestures for handlers. One finger: start, down each frame, up,
/// cancel; a finger that moves further than `swipeTolerance` pixels drags when it began over the
/// UI and swipes otherwise. Two fingers: a pinch once their distance changes by more than
/// `pinchTolerance`, else a two-finger swipe when they move together. A handler may add or
/// remove handlers, or destroy this object, while it is being called.
class TouchGestures : public Component {
public:
    REELHOST_OBJECT(TouchGestures, Component)

    using Handler = base::Delegate<void(Gesture)>;

    float swipeTolerance = 10;
    float pinchTolerance = 5;
    /// Tells whether a screen point lies over the UI; nothing is over it without one.
    std::function<bool(base::Vector2)> isOverUi;

    /// The one facility of the app, or nullptr.
    static TouchGestures* Instance();

    void AddHandler(GestureEvent event, Handler handler);
    /// Removes one handler equal to `handler`.
    void RemoveHandler(GestureEvent event, const Handler& handler);
    void RemoveAllHandlers();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    PhaseMask Phases() const override { return Wants(Phase::Update); }

private:
    struct Finger {
        base::Vector2 start;
        float startTime = 0;
        bool overUi = false;
        bool moving = false;
    };
    void Fire(GestureEvent event, const Gesture& gesture);
    Gesture Describe(const Finger& finger, std::int32_t fingerId, base::Vector2 position,
                     base::Vector2 delta) const;
    void OneFinger();
    void TwoFingers();

    std::array<std::vector<Handler>, static_cast<std::size_t>(GestureEvent::Count)> handlers;
    std::map<std::int32_t, Finger> fingers;
    float time = 0;
    float lastDistance = -1;
    bool pinching = false;
    bool twoFingerSwiping = false;
};

}  // namespace engine
