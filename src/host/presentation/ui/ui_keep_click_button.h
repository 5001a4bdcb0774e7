#pragma once

#include "base/delegate.h"
#include "base/fields.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/camera_component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <tuple>

namespace host {

/// Hold-to-repeat for the button on its object. A press starts a hold; the repeat callback fires
/// on the hold's first frame, then after half of `upperLimit` of counted time, then after half
/// of that again, and so on, until the hold ends: by a click, by the pointer leaving the button
/// (seen through the UI camera, when one is given), or after `maxCallbackTimes` repeats; each of
/// those calls the button-up callback. On a phone a hold also ends, silently, when the last
/// finger lifts: a release outside the button thus calls nothing.
class UIKeepClickButton : public engine::Component,
                          public engine::PointerDownHandler,
                          public engine::PointerClickHandler {
public:
    REELHOST_OBJECT(UIKeepClickButton, engine::Component)

    using Action = base::Delegate<void()>;

    /// Most repeats per hold; negative: no limit.
    std::int32_t maxCallbackTimes = -1;
    /// Seconds of the first interval before halving; an editor value.
    float upperLimit = 0.5f;

    /// The camera for the pointer-inside test (nullptr: always inside), the repeat callback and
    /// the callback of a hold's end.
    void RegisterButtonClickCallBack(engine::CameraComponent* uiCamera, Action callBack, Action buttonUp);

    /// One frame of the hold; the update pass runs it, and scripts may call it too.
    void Update();
    /// Ends the hold: counters back to the start, then the button-up callback.
    void ResetPressState();

    bool IsPressed() const { return isPressed; }
    std::int32_t CallbackTimes() const { return callbackTimes; }

    void OnCreate() override;
    void OnUpdate() override { Update(); }
    void OnDestroy() override;
    engine::PhaseMask Phases() const override { return Wants(engine::Phase::Update); }
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    static auto Fields() { return std::tuple{base::Field{"upperLimit", &UIKeepClickButton::upperLimit}}; }

private:
    bool PointerInside();

    bool isPressed = false;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::RectTransform> btnRectTrans;
    Action onButtonStateChanged;
    Action onButtonUp;
    engine::Handle<engine::CameraComponent> mUICamera;
    float curUpperLimit = 0.5f;
    float timer = 0.5f;
    std::int32_t callbackTimes = 0;
    bool isMobile = false;
    base::Vector2 mousePos;
};

}  // namespace host
