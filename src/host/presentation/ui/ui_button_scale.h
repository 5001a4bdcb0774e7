#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "host/presentation/ui/ui_custom_button.h"

#include <cstdint>
#include <tuple>

namespace host {

/// Press feedback: the object shrinks to `maxV3` while pressed and returns to `NoneV3` on release,
/// while its governing button (a plain button or a custom button on the same object) is enabled
/// and interactable. A button made non-interactable during a press thus stays small on release.
class UIButtonScale : public engine::Component,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler {
public:
    REELHOST_OBJECT(UIButtonScale, engine::Component)

    enum class ButtonType : std::int32_t { Button = 0, CustomButton = 1 };

    base::Vector3 maxV3{0.9f, 0.9f, 0.9f};
    base::Vector3 NoneV3{1, 1, 1};
    ButtonType mButtonType = ButtonType::Button;

    /// Whether the governing button lets the feedback show; true for an unknown button type.
    bool IgnoreError() const;

    void OnStart() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    static auto Fields() {
        return std::tuple{base::Field{"maxV3", &UIButtonScale::maxV3},
                          base::Field{"NoneV3", &UIButtonScale::NoneV3},
                          base::Field{"mButtonType", &UIButtonScale::mButtonType}};
    }

private:
    void Scale(base::Vector3 scale);

    engine::Handle<engine::Button> mButton;
    engine::Handle<UICustomButton> mCustomButton;
};

}  // namespace host
