/*
 * Turns pointer events into calls of replaceable event lists. Each handler first goes through
 * Accept, which drops the event or stores its data. Down, enter, exit and up then run the base
 * handler before firing, while click and the drags fire directly. Down and up also switch the held
 * flag that OnUpdate reads to fire the held event.
 */
#include "host/presentation/ui/ui_custom_button.h"

#include "engine/scene/scene_object.h"

namespace host {

void UICustomButton::OnStart() {
    // Normally this button itself: the first selectable of the object.
    auto* selectable = Owner().GetComponent<engine::Selectable>();
    buttonSelectable = selectable ? selectable : &Owner().AddComponent<engine::Selectable>();
}

void UICustomButton::OnUpdate() {
    auto* selectable = buttonSelectable.TryGet();
    // The handle may have gone empty since start, and then the held event stays quiet.
    if (isPress && selectable && selectable->IsInteractable()) Fire(m_OnPress);
}

bool UICustomButton::Accept(const engine::PointerEventData& data) {
    if (!IgnoreError()) return false;
    // Stored before any list fires, so listeners can read the current event through EventData().
    m_EventData = data;
    return true;
}

void UICustomButton::Fire(const EventPtr& event) {
    // The list keeps itself alive while it runs, even when a listener replaces it here.
    const EventPtr keep = event;  // NOLINT(performance-unnecessary-copy-initialization)
    keep->Invoke();
}

void UICustomButton::OnPointerClick(engine::PointerEventData& data) {
    if (Accept(data)) Fire(m_OnClick);
}

void UICustomButton::OnPointerDown(engine::PointerEventData& data) {
    if (!Accept(data)) return;
    Selectable::OnPointerDown(data);
    // Set before firing, so a listener that asks IsPress() already sees true.
    isPress = true;
    Fire(m_OnDown);
}

void UICustomButton::OnPointerEnter(engine::PointerEventData& data) {
    if (!Accept(data)) return;
    Selectable::OnPointerEnter(data);
    Fire(m_OnEnter);
}

void UICustomButton::OnPointerExit(engine::PointerEventData& data) {
    if (!Accept(data)) return;
    Selectable::OnPointerExit(data);
    Fire(m_OnExit);
}

void UICustomButton::OnPointerUp(engine::PointerEventData& data) {
    if (!Accept(data)) return;
    Selectable::OnPointerUp(data);
    // Cleared first, so release listeners see the button as no longer held.
    isPress = false;
    Fire(m_OnUp);
}

void UICustomButton::OnBeginDrag(engine::PointerEventData& data) {
    if (Accept(data)) Fire(m_OnBeginDrag);
}

void UICustomButton::OnDrag(engine::PointerEventData& data) {
    if (Accept(data)) Fire(m_OnDrag);
}

void UICustomButton::OnEndDrag(engine::PointerEventData& data) {
    if (Accept(data)) Fire(m_OnEndDrag);
}

}  // namespace host
