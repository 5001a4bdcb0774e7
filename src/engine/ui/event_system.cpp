/*
 * Keeps one PointerEventData per finger, plus the mouse, and drives it through press, move and
 * release. OnUpdate runs on the current system only: Process handles the touches, then Hover
 * covers a mouse with no button held. Both raycast first and store the top hit, which the later
 * steps read. Handlers are arbitrary code that may destroy objects, this system included, so
 * targets are held as handles and looked up again after calls.
 */
#include "engine/ui/event_system.h"

#include "engine/app/runtime.h"
#include "engine/ui/event_dispatch.h"
#include "engine/ui/event_handlers.h"

#include <algorithm>

namespace engine {
namespace {

// Ordered by when each system was enabled, so the last entry is the current one.
std::vector<Handle<EventSystem>>& Systems() {
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}

std::vector<Handle<SceneObject>> Chain(SceneObject* object) {
    std::vector<Handle<SceneObject>> chain;
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
        chain.emplace_back(&t->Owner());
    return chain;
}

bool Contains(const std::vector<Handle<SceneObject>>& chain, const Handle<SceneObject>& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

EventSystem* EventSystem::Current() {
    auto& systems = Systems();
    // Stale handles go first, so that the Get below is reached only with a live system at the
    // back.
    std::erase_if(systems, [](const auto& handle) { return !handle; });
    return systems.empty() ? nullptr : &systems.back().Get();
}

void EventSystem::OnEnable() {
    Systems().emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Systems(), Handle<EventSystem>(this));
}

void EventSystem::OnUpdate() {
    if (Current() != this) return;
    // A handler called by Process may destroy this component, and Hover would then touch freed
    // members.
    const Handle<EventSystem> self(this);
    const auto& input = Input::Current();
    Process(input.Touches());
    if (self) Hover(input);
}

void EventSystem::Hover(const Input& input) {
    // A held button makes the mouse a touch, which Process has handled.
    if (input.FindTouch(Input::kMouseFinger)) return;
    auto& data = pointers[Input::kMouseFinger];
    if (!input.MouseOver()) {
        // The mouse has left the window, so what it was over gets its exit once; after that
        // pointerEnter is empty.
        if (data.pointerEnter.TryGet()) ChangeHover(data, nullptr);
        return;
    }
    const auto position = input.MousePosition();
    data.pointerId = Input::kMouseFinger;
    data.delta = position - data.position;
    data.position = position;
    const auto hits = UiSystem::Instance().Raycast(position);
    data.currentRaycast = hits.empty() ? UiHit{} : hits.front();
    Move(data);
}

bool EventSystem::IsPointerOverObject() const {
    return std::any_of(pointers.begin(), pointers.end(), [](const auto& entry) {
        return entry.second.currentRaycast.object.TryGet() != nullptr;
    });
}

void EventSystem::Process(std::span<const Touch> touches) {
    const Handle<EventSystem> self(this);
    for (const auto& touch : touches) {
        if (!self) return;  // a handler destroyed the event system
        auto& data = pointers[touch.fingerId];
        data.pointerId = touch.fingerId;
        // A new touch has no earlier position of its own. A finger lifted at x = 100 and put down
        // again at x = 500 would otherwise report a move of 400 pixels.
        data.delta = touch.phase == TouchPhase::Began ? base::Vector2{} : touch.position - data.position;
        data.position = touch.position;
        const auto hits = UiSystem::Instance().Raycast(touch.position);
        data.currentRaycast = hits.empty() ? UiHit{} : hits.front();
        // Press comes before Move because Move measures drags from pressPosition and needs
        // pointerDrag. Release comes last, so a touch that ends still delivers its final movement.
        if (touch.phase == TouchPhase::Began) Press(data);
        Move(data);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // A mouse button let go leaves the mouse where it is, still hovering; a finger leaves.
            const bool hovering = touch.fingerId == Input::kMouseFinger && Input::Current().MouseOver();
            Release(data, touch.phase == TouchPhase::Canceled, hovering);
        }
    }
}

// Compares the old and new chains from object to root, and calls only the objects not in both.
// Going from one child of a panel to another exits the first and enters the second, while the
// panel hears nothing. Exits run from the innermost object outwards, enters from the outermost
// inwards.
void EventSystem::ChangeHover(PointerEventData& data, SceneObject* now) {
    const auto before = Chain(data.pointerEnter.TryGet());
    const auto after = Chain(now);
    data.pointerEnter = Handle<SceneObject>(now);
    for (const auto& object : before)
        if (!Contains(after, object))
            if (auto* live = object.TryGet())
                Execute<PointerExitHandler>(*live, [&](auto& h) { h.OnPointerExit(data); });
    for (auto object = after.rbegin(); object != after.rend(); ++object)
        if (!Contains(before, *object))
            if (auto* live = object->TryGet())
                Execute<PointerEnterHandler>(*live, [&](auto& h) { h.OnPointerEnter(data); });
}

void EventSystem::Press(PointerEventData& data) {
    auto* hit = data.currentRaycast.object.TryGet();
    data.pressPosition = data.position;
    data.pressRaycast = data.currentRaycast;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.used = false;
    ChangeHover(data, hit);
    // Read again, since the enter and exit handlers may have destroyed the object.
    hit = data.currentRaycast.object.TryGet();

    auto pressed = ExecuteUpward<PointerDownHandler>(hit, [&](auto& h) { h.OnPointerDown(data); });
    // With no down handler, the object that would take the click counts as pressed, so Release can
    // match it. An index of 0 means nobody took the press; a handler that destroyed its own object
    // leaves a stale handle with its index still set.
    if (!pressed.Id().index) pressed = Handle<SceneObject>(HandlerAbove<PointerClickHandler>(hit));
    const double now = Runtime::Current().RealTime();
    // Timed from press to press on the same object. With 0.3 seconds, presses at 1.0, 1.2 and 1.6
    // count 1, 2 and then 1 again, as the last gap is 0.4.
    if (pressed.Id().index && pressed == data.lastPress && now - data.clickTime < multiClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.lastPress = pressed;
    hit = data.currentRaycast.object.TryGet();
    data.rawPointerPress = Handle<SceneObject>(hit);
    data.pointerDrag = Handle<SceneObject>(HandlerAbove<DragHandler>(hit));
    if (auto* drag = data.pointerDrag.TryGet())
        Execute<InitializePotentialDragHandler>(*drag, [&](auto& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerEventData& data) {
    auto* hit = data.currentRaycast.object.TryGet();
    if (hit != data.pointerEnter.TryGet()) ChangeHover(data, hit);
    if (data.delta.x != 0 || data.delta.y != 0)
        ExecuteUpward<PointerMoveHandler>(data.currentRaycast.object.TryGet(),
                                          [&](auto& h) { h.OnPointerMove(data); });

    auto* drag = data.pointerDrag.TryGet();
    // Drags follow movement; a still pointer neither starts nor continues one.
    if (!drag || (data.delta.x == 0 && data.delta.y == 0)) return;
    if (!data.dragging) {
        // The straight distance from the press, not the path travelled. With a threshold of 10, an
        // offset of (6, 8) is exactly 10 and starts the drag, while (6, 7) is about 9.2 and does
        // not.
        const auto moved = (data.position - data.pressPosition).Magnitude();
        if (data.useDragThreshold && moved < dragThreshold) return;
        data.dragging = true;
        Execute<BeginDragHandler>(*drag, [&](auto& h) { h.OnBeginDrag(data); });
        // A drag that another object takes ends the press: no click follows.
        if (auto* press = data.pointerPress.TryGet(); press && press != data.pointerDrag.TryGet()) {
            Execute<PointerUpHandler>(*press, [&](auto& h) { h.OnPointerUp(data); });
            data.pointerPress = {};
        }
        data.eligibleForClick = false;
    }
    // Looked up again because OnBeginDrag may have destroyed or replaced the dragged object. The
    // movement that starts a drag also delivers its first OnDrag.
    if (auto* dragged = data.pointerDrag.TryGet())
        Execute<DragHandler>(*dragged, [&](auto& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data, bool canceled, bool hovering) {
    if (auto* press = data.pointerPress.TryGet())
        Execute<PointerUpHandler>(*press, [&](auto& h) { h.OnPointerUp(data); });
    const Handle<SceneObject> clickTarget(
        HandlerAbove<PointerClickHandler>(data.currentRaycast.object.TryGet()));
    // The object under the pointer now must lead to the same click handler that the press
    // recorded, so sliding off a button before letting go gives no click.
    if (!canceled && data.eligibleForClick && clickTarget.Id().index && clickTarget == data.pointerPress)
        if (auto* target = clickTarget.TryGet())
            Execute<PointerClickHandler>(*target, [&](auto& h) { h.OnPointerClick(data); });
    if (data.dragging)
        if (auto* drag = data.pointerDrag.TryGet())
            Execute<EndDragHandler>(*drag, [&](auto& h) { h.OnEndDrag(data); });
    // Cleared only after the handlers above, which can still read the drag and press from the
    // data. lastPress, clickTime and clickCount stay, as the next press needs them to count
    // multi-clicks.
    data.dragging = false;
    data.pointerDrag = {};
    data.pointerPress = {};
    data.rawPointerPress = {};
    if (hovering) return;
    // The entry stays in the map, so its hit is emptied here to stop IsPointerOverObject from
    // counting a lifted finger.
    data.currentRaycast = {};
    // A finger that lifts is no longer over anything.
    ChangeHover(data, nullptr);
}

}  // namespace engine
