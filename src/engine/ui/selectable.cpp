/*
 * Keeps a widget's interactable, pressed and hovered flags and tints its target graphic to match.
 * Events and setters change their flag first and then call ApplyState, which picks the colour
 * afresh from all the flags.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    ApplyState();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic.Set(graphic);
    ApplyState();
}

void Selectable::ApplyState() {
    auto* graphic = targetGraphic.Get();
    if (!graphic) return;
    // The order sets the priority: disabled wins over pressed, and pressed over hovered.
    const auto& tint = !IsInteractable() ? colors.disabledColor
                       : pressed         ? colors.pressedColor
                       : hovered         ? colors.highlightedColor
                                         : colors.normalColor;
    graphic->SetTint(tint);
}

void Selectable::OnCreate() {
    // Without a target the widget tints its own graphic, as one made from code expects.
    if (!targetGraphic.Get()) targetGraphic.Set(Owner().GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // Cleared so that the widget does not come back looking pressed or hovered when it is enabled
    // again.
    pressed = hovered = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // `hovered` is left alone, so a release over the widget returns it to the highlighted colour.
    pressed = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered = false;
    ApplyState();
}

}  // namespace engine
