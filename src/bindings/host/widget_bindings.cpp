#include "bindings/host/host_bindings.h"
#include "bindings/maybe_object.h"
#include "engine/ui/camera_component.h"
#include "engine/ui/pointer_event_data.h"
#include "host/foundation/script_handles.h"
#include "host/presentation/ui/image_listener.h"
#include "host/presentation/ui/ui_animation.h"
#include "host/presentation/ui/ui_button_scale.h"
#include "host/presentation/ui/ui_custom_button.h"
#include "host/presentation/ui/ui_drag.h"
#include "host/presentation/ui/ui_keep_click_button.h"
#include "host/presentation/ui/ui_touch_event.h"
#include "lua/object_convert.h"

namespace bindings {
namespace {

using engine::PointerEventData;
using engine::SceneObject;
using host::ImageListener;
using host::UIAnimation;
using host::UIButtonScale;
using host::UICustomButton;
using host::UIDrag;
using host::UIKeepClickButton;
using host::UITouchEvent;

// The event data holds its objects by checked handles; scripts see them as objects, or nil once gone.
template <engine::Handle<SceneObject> PointerEventData::*Member>
SceneObject* ObjectOf(const PointerEventData& data) {
    return (data.*Member).TryGet();
}
SceneObject* CurrentRaycastObject(const PointerEventData& data) {
    return data.currentRaycast.object.TryGet();
}
SceneObject* PressRaycastObject(const PointerEventData& data) {
    return data.pressRaycast.object.TryGet();
}

// A camera that is gone counts as none, which makes every pointer count as inside the button.
void RegisterKeepClick(UIKeepClickButton& button, Maybe<engine::CameraComponent> uiCamera,
                       UIKeepClickButton::Action callBack, UIKeepClickButton::Action buttonUp) {
    button.RegisterButtonClickCallBack(uiCamera, std::move(callBack), std::move(buttonUp));
}

void BindPointerEventData(lua::Namespace& host) {
    host.Class<PointerEventData>("PointerEventData")
        .Constructor<>()
        .Field<&PointerEventData::pointerId>("pointerId")
        .Field<&PointerEventData::position>("position")
        .Field<&PointerEventData::delta>("delta")
        .Field<&PointerEventData::pressPosition>("pressPosition")
        .Field<&PointerEventData::eligibleForClick>("eligibleForClick")
        .Field<&PointerEventData::dragging>("dragging")
        .Field<&PointerEventData::useDragThreshold>("useDragThreshold")
        .Field<&PointerEventData::clickCount>("clickCount")
        .Field<&PointerEventData::clickTime>("clickTime")
        .Field<&PointerEventData::used>("used")
        .Property<&ObjectOf<&PointerEventData::pointerEnter>>("pointerEnter")
        .Property<&ObjectOf<&PointerEventData::pointerPress>>("pointerPress")
        .Property<&ObjectOf<&PointerEventData::rawPointerPress>>("rawPointerPress")
        .Property<&ObjectOf<&PointerEventData::pointerDrag>>("pointerDrag")
        .Property<&ObjectOf<&PointerEventData::lastPress>>("lastPress")
        .Property<&CurrentRaycastObject>("pointerCurrentRaycast")
        .Property<&PressRaycastObject>("pointerPressRaycast");
}

}  // namespace

void BindWidgets(lua::Namespace& host) {
    host::RegisterEngineClass<UITouchEvent>();
    host::RegisterEngineClass<UIDrag>();
    host::RegisterEngineClass<ImageListener>();
    host::RegisterEngineClass<UIAnimation>();
    host::RegisterEngineClass<UIKeepClickButton>();
    host::RegisterEngineClass<UICustomButton>();
    host::RegisterEngineClass<UIButtonScale>();

    BindPointerEventData(host);
    // Each class inherits ActiveObj and FreezeObj from the component binding.
    host.Class<UITouchEvent, engine::Component>("UITouchEvent")
        .Method<&UITouchEvent::RegisterListener>("RegisterListener")
        .Method<&UITouchEvent::OnPointerDown>("OnPointerDown")
        .Method<&UITouchEvent::OnPointerUp>("OnPointerUp")
        .Method<&UITouchEvent::OnPointerEnter>("OnPointerEnter")
        .Method<&UITouchEvent::OnPointerExit>("OnPointerExit")
        .Method<&UITouchEvent::OnPointerClick>("OnPointerClick")
        .Method<&UITouchEvent::OnPointerMove>("OnPointerMove");
    host.Class<UIDrag, engine::Component>("UIDrag")
        .Method<&UIDrag::RegisterListener>("RegisterListener")
        .Method<&UIDrag::OnBeginDrag>("OnBeginDrag")
        .Method<&UIDrag::OnDrag>("OnDrag")
        .Method<&UIDrag::OnEndDrag>("OnEndDrag");
    host.Class<ImageListener, engine::Image>("ImageListener")
        .Method<&ImageListener::SetClickDownCallback>("SetClickDownCallback")
        .Method<&ImageListener::SetClickUpCallback>("SetClickUpCallback")
        .Method<&ImageListener::SetDragEndCallback>("SetDragEndCallback")
        .Method<&ImageListener::SetClickExitCallback>("SetClickExitCallback");
    host.Class<UIAnimation, engine::Component>("UIAnimation")
        .Method<&UIAnimation::RegisterListener>("RegisterListener");
    host.Class<UIKeepClickButton, engine::Component>("UIKeepClickButton")
        .Method<&RegisterKeepClick>("RegisterButtonClickCallBack")
        .Method<&UIKeepClickButton::OnPointerDown>("OnPointerDown")
        .Method<&UIKeepClickButton::OnPointerClick>("OnPointerClick")
        .Method<&UIKeepClickButton::Update>("Update")
        .Field<&UIKeepClickButton::maxCallbackTimes>("maxCallbackTimes");
    // Wired in templates and by the host: scripts may hold them, as their base classes.
    host.Class<UICustomButton, engine::Selectable>("UICustomButton");
    host.Class<UIButtonScale, engine::Component>("UIButtonScale");
}

}  // namespace bindings
