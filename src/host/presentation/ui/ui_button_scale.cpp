/*
 * Scales an object on pointer down and back on pointer up, provided that the button chosen by
 * mButtonType allows it.
 */
#include "host/presentation/ui/ui_button_scale.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_changes.h"

namespace host {
namespace {

bool Allows(const engine::Selectable* button) {
    // A missing button counts as forbidding, so without the chosen kind nothing scales.
    return button && button->Enabled() && button->Interactable();
}

}  // namespace

void UIButtonScale::OnStart() {
    // Both kinds are looked up, so mButtonType can change later without another search.
    mButton = Owner().GetComponent<engine::Button>();
    mCustomButton = Owner().GetComponent<UICustomButton>();
}

bool UIButtonScale::IgnoreError() const {
    switch (mButtonType) {
        case ButtonType::Button:
            return Allows(mButton.TryGet());
        case ButtonType::CustomButton:
            return Allows(mCustomButton.TryGet());
    }
    return true;
}

void UIButtonScale::OnPointerDown(engine::PointerEventData&) {
    if (IgnoreError()) Scale(maxV3);
}

void UIButtonScale::OnPointerUp(engine::PointerEventData&) {
    if (IgnoreError()) Scale(NoneV3);
}

void UIButtonScale::Scale(base::Vector3 scale) {
    if (auto* rect = engine::ObjectCast<engine::RectTransform>(&GetTransform())) {
        rect->SetLocalScale(scale);
        return;
    }
    // A plain transform's scale is written as a field, hence the explicit announcement below.
    GetTransform().localScale = scale;
    engine::UiChanges::Bump();
}

}  // namespace host
