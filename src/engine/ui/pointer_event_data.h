#pragma once

#include "base/vector.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_system.h"

#include <cstdint>

namespace engine {

class SceneObject;

/// What the event system knows of one pointer (a finger, or the mouse as finger 0), handed to
/// every handler it calls. Objects are held by checked handles: a handler may destroy any of them.
struct PointerEventData {
    std::int32_t pointerId = 0;
    /// Screen pixels, origin bottom-left.
    base::Vector2 position;
    /// Movement since the last frame.
    base::Vector2 delta;
    base::Vector2 pressPosition;

    /// The topmost hit under the pointer now, and when it went down.
    UiHit currentRaycast;
    UiHit pressRaycast;

    /// The object under the pointer that took its enter call.
    Handle<SceneObject> pointerEnter;
    /// The object that took the press (its down handler, else its click handler).
    Handle<SceneObject> pointerPress;
    /// The object that was hit when the pointer went down, handler or not.
    Handle<SceneObject> rawPointerPress;
    /// The object that takes drag calls, found when the pointer went down.
    Handle<SceneObject> pointerDrag;
    /// The object of the previous press, for counting multi-clicks.
    Handle<SceneObject> lastPress;

    bool eligibleForClick = false;
    bool dragging = false;
    /// Dragging starts only after the pointer moved this far; a handler may turn it off in its
    /// initialize-potential-drag call, as sliders do.
    bool useDragThreshold = true;
    /// Presses of the same object in quick succession: 2 on a double tap.
    std::int32_t clickCount = 0;
    double clickTime = 0;

    /// A handler may mark the event used; the event system itself does not look.
    bool used = false;
};

}  // namespace engine
