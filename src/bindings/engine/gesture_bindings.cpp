/*
 * Lets Lua scripts listen for touch gestures. A script takes the TouchGestures component from its
 * static Instance property, registers a handler under an event number from the nested Event enum,
 * and reads the details from Gesture objects. Event numbers arrive as plain integers, so adding
 * and removing handlers both go through one range check before the engine sees them.
 */
#include "bindings/engine/engine_bindings.h"
#include "engine/gestures/touch_gestures.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using engine::Gesture;
using engine::GestureEvent;
using engine::TouchGestures;

TouchGestures* Instance() {
    return TouchGestures::Instance();
}

// Accepts 0 up to, but not including, Count, so -1 and the number of Count itself both raise an
// argument error. The check relies on the events being numbered from 0 without gaps and on Count
// staying the last enumerator.
GestureEvent EventOf(std::int32_t value) {
    if (value < 0 || value >= static_cast<std::int32_t>(GestureEvent::Count))
        throw base::ArgumentError(fmt::format("{} is not a gesture event", value));
    return static_cast<GestureEvent>(value);
}
// EventOf throws before the engine's AddHandler is entered, so a bad event number leaves the
// registered handlers as they were.
void AddHandler(TouchGestures& gestures, std::int32_t event, TouchGestures::Handler handler) {
    gestures.AddHandler(EventOf(event), std::move(handler));
}
// Uses the same check as AddHandler, so a wrong number raises an error instead of quietly removing
// nothing.
void RemoveHandler(TouchGestures& gestures, std::int32_t event, const TouchGestures::Handler& handler) {
    gestures.RemoveHandler(EventOf(event), handler);
}

}  // namespace

void BindTouchGestures(lua::Namespace& engine) {
    host::RegisterEngineClass<TouchGestures>();
    // No constructor is bound: scripts read gestures handed to them and do not make their own.
    engine.Class<Gesture>("Gesture")
        .Field<&Gesture::fingerIndex>("fingerIndex")
        .Field<&Gesture::touchCount>("touchCount")
        .Field<&Gesture::position>("position")
        .Field<&Gesture::startPosition>("startPosition")
        .Field<&Gesture::deltaPosition>("deltaPosition")
        .Field<&Gesture::swipeVector>("swipeVector")
        .Field<&Gesture::deltaPinch>("deltaPinch")
        .Field<&Gesture::actionTime>("actionTime")
        .Field<&Gesture::isOverGui>("isOverGui");
    // The Event table gives scripts the numbers that EventOf accepts. Count is left out because it
    // is a bound, not an event. A new engine event placed before Count passes the range check at
    // once, but scripts have no name for it until it is listed here.
    engine.Class<TouchGestures, engine::Component>("TouchGestures")
        .StaticProperty<&Instance>("Instance")
        .Field<&TouchGestures::swipeTolerance>("swipeTolerance")
        .Field<&TouchGestures::pinchTolerance>("pinchTolerance")
        .Method<&AddHandler>("AddHandler")
        .Method<&RemoveHandler>("RemoveHandler")
        .Method<&TouchGestures::RemoveAllHandlers>("RemoveAllHandlers")
        .Enum<GestureEvent>("Event", {{"TouchStart", GestureEvent::TouchStart},
                                      {"TouchDown", GestureEvent::TouchDown},
                                      {"TouchUp", GestureEvent::TouchUp},
                                      {"Cancel", GestureEvent::Cancel},
                                      {"OverUIElement", GestureEvent::OverUIElement},
                                      {"UIElementTouchUp", GestureEvent::UIElementTouchUp},
                                      {"SwipeStart", GestureEvent::SwipeStart},
                                      {"Swipe", GestureEvent::Swipe},
                                      {"DragStart", GestureEvent::DragStart},
                                      {"Drag", GestureEvent::Drag},
                                      {"DragEnd", GestureEvent::DragEnd},
                                      {"Pinch", GestureEvent::Pinch},
                                      {"PinchIn", GestureEvent::PinchIn},
                                      {"PinchOut", GestureEvent::PinchOut},
                                      {"PinchEnd", GestureEvent::PinchEnd},
                                      {"TwoFingerSwipeEnd", GestureEvent::TwoFingerSwipeEnd}});
}

}  // namespace bindings
