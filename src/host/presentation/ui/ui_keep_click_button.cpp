#include "host/presentation/ui/ui_keep_click_button.h"

#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/screen_point.h"
#include "host/presentation/ui/callback_call.h"

#include <algorithm>

namespace host {
namespace {

bool OnPhone() {
    if (!engine::Platform::Exists()) return false;
    const auto platform = engine::Platform::Current().Profile().platform;
    return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

// A finger that lifts this frame no longer touches the screen.
bool AnyFingerDown() {
    const auto& touches = engine::Input::Current().Touches();
    return std::any_of(touches.begin(), touches.end(), [](const engine::Touch& touch) {
        return touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
    });
}

// The mouse is finger 0 and a phone's first finger leads, as the pointer of a single-touch UI.
base::Vector2 PointerPosition() {
    const auto& input = engine::Input::Current();
    return input.Touches().empty() ? input.MousePosition() : input.Touches().front().position;
}

}  // namespace

void UIKeepClickButton::OnCreate() {
    auto* found = Owner().GetComponent<engine::Button>();
    button = found;
    if (found) btnRectTrans = engine::ObjectCast<engine::RectTransform>(&found->GetTransform());
    // The first frame of the first hold repeats at once; the limit itself starts at its default.
    timer = upperLimit;
    isMobile = OnPhone();
}

void UIKeepClickButton::OnDestroy() {
    onButtonStateChanged = nullptr;
}

void UIKeepClickButton::RegisterButtonClickCallBack(engine::CameraComponent* uiCamera, Action callBack,
                                                    Action buttonUp) {
    mUICamera = uiCamera;
    onButtonStateChanged = std::move(callBack);
    onButtonUp = std::move(buttonUp);
}

void UIKeepClickButton::OnPointerDown(engine::PointerEventData&) {
    isPressed = true;
}

void UIKeepClickButton::OnPointerClick(engine::PointerEventData&) {
    ResetPressState();
}

void UIKeepClickButton::ResetPressState() {
    isPressed = false;
    callbackTimes = 0;
    curUpperLimit = timer = upperLimit;
    CallCopy(onButtonUp);
}

bool UIKeepClickButton::PointerInside() {
    auto* camera = mUICamera.TryGet();
    auto* rect = btnRectTrans.TryGet();
    if (!camera || !button || !rect) return true;
    mousePos = PointerPosition();
    const auto local = engine::ScreenToLocal(*rect, mousePos, camera);
    if (!local) return false;
    const auto bounds = rect->GetRect();
    return local->x >= bounds.x && local->x <= bounds.x + bounds.width && local->y >= bounds.y &&
           local->y <= bounds.y + bounds.height;
}

void UIKeepClickButton::Update() {
    // The hold of a lifted finger ends without the button-up callback; the counters stay.
    if (isMobile && !AnyFingerDown()) isPressed = false;
    if (!isPressed) return;
    const bool inside = PointerInside();
    if (!inside || (maxCallbackTimes >= 0 && callbackTimes >= maxCallbackTimes)) {
        ResetPressState();
        return;
    }
    // A disabled button holds the count still. Without a button nothing forbids the repeats.
    if (auto* governing = button.TryGet(); governing && (!governing->Interactable() || !governing->Enabled()))
        return;
    if (timer >= curUpperLimit) {
        timer = 0;
        curUpperLimit *= 0.5f;
        ++callbackTimes;
        const engine::Handle<UIKeepClickButton> self(this);
        CallCopy(onButtonStateChanged);
        if (!self) return;  // the callback destroyed this button
    }
    timer += engine::Runtime::Current().FixedDeltaTime();
}

}  // namespace host
