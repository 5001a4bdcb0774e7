/*
 * Implements on/off switches and the group that makes them exclusive. A state change goes through
 * Toggle::Set, which stores the state, updates the graphic, has the group switch the others off
 * and then tells the listeners. A toggle is registered with its group while it is enabled.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/scene_object.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& handle : toggles)
        if (auto* toggle = handle.TryGet(); toggle && toggle->IsOn()) on.push_back(toggle);
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    // Without this the last toggle that is on would refuse to go off in Toggle::Set.
    allowSwitchOff = true;
    for (auto* toggle : ActiveToggles()) toggle->SetIsOn(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles.begin(), toggles.end(), Handle<Toggle>(toggle)) == toggles.end())
        toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(toggles, Handle<Toggle>(toggle));
}

// Uses SetIsOn, so listeners of the toggles going off are told even when the new one was set
// without notifying.
void ToggleGroup::TurnedOn(Toggle& toggle) {
    for (auto* other : ActiveToggles())
        if (other != &toggle) other->SetIsOn(false);
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (auto* old = group.Get()) old->Unregister(*this);
    group.Set(value);
    if (value && IsActiveAndEnabled()) {
        value->Register(*this);
        if (isOn) value->TurnedOn(*this);
    }
}

void Toggle::SetCheckGraphic(Graphic* value) {
    graphic.Set(value);
    ShowState();
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    auto* currentGroup = group.Get();
    // The last toggle that is on in a group that must keep one stays on.
    if (!value && currentGroup && IsActiveAndEnabled() && !currentGroup->allowSwitchOff &&
        currentGroup->ActiveToggles().size() <= 1)
        return;
    // Must be stored before TurnedOn: the group then counts two toggles on, so the old one passes
    // the check above and can go off.
    isOn = value;
    ShowState();
    if (value && currentGroup) currentGroup->TurnedOn(*this);
    if (notify) {
        // The local shared pointer keeps the event alive if a listener destroys this toggle; no
        // member is touched after Invoke.
        const auto listeners = onValueChanged;
        listeners->Invoke(value);
    }
}

void Toggle::ShowState() {
    if (auto* check = graphic.Get()) check->SetTint({1, 1, 1, isOn ? 1.0f : 0.0f});
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (auto* currentGroup = group.Get()) {
        currentGroup->Register(*this);
        if (isOn) currentGroup->TurnedOn(*this);
    }
    ShowState();
}

void Toggle::OnDisable() {
    if (auto* currentGroup = group.Get()) currentGroup->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace engine
