/*
 * Reads the frame's touches on each update and calls the handlers registered for the gestures they
 * form. Each finger has a record from the frame it begins until it ends or is cancelled, holding
 * its start and whether it began over the UI. Pairs of fingers are handled first, from the change
 * in their distance, and then every finger by itself. Handlers run in the middle of this work, so
 * the object's survival is checked through a handle.
 */
#include "engine/gestures/touch_gestures.h"

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_system.h"

#include <cmath>

namespace engine {
namespace {

Handle<TouchGestures> instance;

float Length(base::Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

TouchGestures* TouchGestures::Instance() {
    return instance.TryGet();
}

void TouchGestures::OnCreate() {
    instance = Handle<TouchGestures>(this);
    // The default test asks the UI system for a hit; the field is public, so another test can
    // replace it after creation.
    isOverUi = [](base::Vector2 point) { return !UiSystem::Instance().Raycast(point).empty(); };
}

void TouchGestures::OnDestroy() {
    RemoveAllHandlers();
    // A component created later may have taken the place, and its entry must stay.
    if (instance.TryGet() == this) instance = {};
}

void TouchGestures::AddHandler(GestureEvent event, Handler handler) {
    // Empty handlers are dropped here, as Fire calls each entry without testing it.
    if (handler) handlers[static_cast<std::size_t>(event)].push_back(std::move(handler));
}

void TouchGestures::RemoveHandler(GestureEvent event, const Handler& handler) {
    auto& list = handlers[static_cast<std::size_t>(event)];
    for (auto at = list.begin(); at != list.end(); ++at)
        if (*at == handler) {
            list.erase(at);
            return;
        }
}

void TouchGestures::RemoveAllHandlers() {
    for (auto& list : handlers) list.clear();
}

// A copy of the list is called, and the object is checked after each handler: a handler may
// change the list or destroy this component.
void TouchGestures::Fire(GestureEvent event, const Gesture& gesture) {
    const auto list = handlers[static_cast<std::size_t>(event)];
    const Handle<TouchGestures> self(this);
    for (const auto& handler : list) {
        if (!self.TryGet() || IsDestroying()) return;
        handler(gesture);
    }
}

Gesture TouchGestures::Describe(const Finger& finger, std::int32_t fingerId, base::Vector2 position,
                                base::Vector2 delta) const {
    Gesture gesture;
    gesture.fingerIndex = fingerId;
    gesture.touchCount = Input::Current().TouchCount();
    gesture.position = position;
    gesture.startPosition = finger.start;
    gesture.deltaPosition = delta;
    gesture.swipeVector = {position.x - finger.start.x, position.y - finger.start.y};
    gesture.actionTime = time - finger.startTime;
    // Tested at the current position, unlike the finger's own flag, which keeps the answer from
    // where it began.
    gesture.isOverGui = isOverUi && isOverUi(position);
    return gesture;
}

void TouchGestures::OnUpdate() {
    time += Runtime::Current().UnscaledDeltaTime();
    const Handle<TouchGestures> self(this);
    if (Input::Current().TouchCount() >= 2) TwoFingers();
    // A pinch handler may have destroyed this object, so no member is touched before the handle is
    // asked.
    if (!self.TryGet()) return;
    OneFinger();
}

void TouchGestures::OneFinger() {
    const Handle<TouchGestures> self(this);
    // A copy, so the loop does not depend on the input's list staying unchanged while handlers
    // run.
    const auto touches = Input::Current().Touches();
    const bool several = touches.size() >= 2;
    for (const Touch& touch : touches) {
        if (!self.TryGet() || IsDestroying()) return;
        if (touch.phase == TouchPhase::Began) {
            Finger& finger = fingers[touch.fingerId];
            finger = {touch.position, time, isOverUi && isOverUi(touch.position), false};
            const Gesture gesture = Describe(finger, touch.fingerId, touch.position, touch.deltaPosition);
            Fire(GestureEvent::TouchStart, gesture);
            if (finger.overUi) Fire(GestureEvent::OverUIElement, gesture);
            continue;
        }
        const auto found = fingers.find(touch.fingerId);
        // A finger whose beginning was not seen here, such as one already down when this component
        // was created, is ignored until it begins again.
        if (found == fingers.end()) continue;
        Finger& finger = found->second;
        const Gesture gesture = Describe(finger, touch.fingerId, touch.position, touch.deltaPosition);
        const bool drags = finger.overUi;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // Read before the erase, which ends the life of the record that `finger` refers to.
            const bool wasMoving = finger.moving;
            fingers.erase(found);
            if (touch.phase == TouchPhase::Canceled) {
                // A cancelled finger gets this event alone, without a drag end or a touch up.
                Fire(GestureEvent::Cancel, gesture);
                continue;
            }
            if (wasMoving && drags) Fire(GestureEvent::DragEnd, gesture);
            Fire(GestureEvent::TouchUp, gesture);
            if (gesture.isOverGui) Fire(GestureEvent::UIElementTouchUp, gesture);
            continue;
        }
        Fire(GestureEvent::TouchDown, gesture);
        if (several) continue;  // two fingers make pinches and two-finger swipes instead
        // The distance is taken from the start, so slow movement adds up. With a tolerance of 10,
        // a finger from (100, 100) to (106, 108) has moved exactly 10 and does not count yet; at
        // (107, 108) it has moved about 10.6 and starts. Further movement is reported from the
        // next frame on.
        if (!finger.moving && Length(gesture.swipeVector) > swipeTolerance) {
            finger.moving = true;
            Fire(drags ? GestureEvent::DragStart : GestureEvent::SwipeStart, gesture);
        } else if (finger.moving && touch.phase == TouchPhase::Moved) {
            Fire(drags ? GestureEvent::Drag : GestureEvent::Swipe, gesture);
        }
    }
}

void TouchGestures::TwoFingers() {
    const auto& touches = Input::Current().Touches();
    // Needs at least two touches, which OnUpdate makes sure of. Just the first two in the list
    // count.
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    const float distance = Length({a.position.x - b.position.x, a.position.y - b.position.y});
    const bool ending = a.phase == TouchPhase::Ended || b.phase == TouchPhase::Ended ||
                        a.phase == TouchPhase::Canceled || b.phase == TouchPhase::Canceled;
    Gesture gesture;
    gesture.touchCount = 2;
    gesture.position = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
    gesture.deltaPosition = {(a.deltaPosition.x + b.deltaPosition.x) / 2,
                             (a.deltaPosition.y + b.deltaPosition.y) / 2};
    // A new finger, or a negative distance meaning that none is stored, starts the measurement
    // afresh; this frame gives just the distance to compare with.
    if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began || lastDistance < 0) {
        lastDistance = distance;
        pinching = twoFingerSwiping = false;
        return;
    }
    if (ending) {
        const bool wasPinching = pinching, wasSwiping = twoFingerSwiping;
        pinching = twoFingerSwiping = false;
        lastDistance = -1;
        if (wasPinching)
            Fire(GestureEvent::PinchEnd, gesture);
        else if (wasSwiping)
            Fire(GestureEvent::TwoFingerSwipeEnd, gesture);
        return;
    }
    // The stored distance moves on only when a pinch is reported, so small changes add up. With a
    // tolerance of 5 and 100 stored, 103 gives 3 and nothing happens; 106 then gives 6 and the
    // pinch starts. After that even a change of 1 is reported.
    gesture.deltaPinch = distance - lastDistance;
    if (!pinching && std::abs(gesture.deltaPinch) > pinchTolerance) pinching = true;
    if (pinching && gesture.deltaPinch != 0) {
        lastDistance = distance;
        Fire(GestureEvent::Pinch, gesture);
        Fire(gesture.deltaPinch > 0 ? GestureEvent::PinchOut : GestureEvent::PinchIn, gesture);
    } else if (!pinching && Length(gesture.deltaPosition) > 0) {
        // Only noted here; the event comes when a finger lifts, and not if a pinch has started by
        // then. Equal and opposite movements average to zero and do not count.
        twoFingerSwiping = true;
    }
}

}  // namespace engine
