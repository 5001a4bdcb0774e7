#include "bindings/engine/engine_bindings.h"
#include "bindings/handle_property.h"
#include "engine/app/runtime.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_impulse.h"
#include "engine/camera/camera_trigger_action.h"
#include "engine/camera/dolly_track.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using namespace engine;

struct CameraImpulses {};

std::shared_ptr<UiEvent<VirtualCamera*, VirtualCamera*>> Activated(CameraBrain& brain) {
    return brain.cameraActivated;
}
std::shared_ptr<UiEvent<VirtualCamera*>> Finished(CameraBrain& brain) {
    return brain.blendFinished;
}
template <class Event>
void AddListener(Event& event, typename Event::Listener listener) {
    event.AddListener(std::move(listener));
}
template <class Event>
void RemoveListener(Event& event, typename Event::Listener listener) {
    event.RemoveListener(listener);
}
void AddMember(TargetGroup& group, SceneObject& object) {
    group.AddMember(object);
}
void AddWeightedMember(TargetGroup& group, SceneObject& object, float weight) {
    group.AddMember(object, weight);
}
base::Vector3 StatePosition(VirtualCamera& camera) {
    return camera.State(Runtime::Current().GameTime()).position;
}

}  // namespace

void BindCameras(lua::Namespace& engine) {
    host::RegisterEngineClass<VirtualCamera>();
    host::RegisterEngineClass<CameraBrain>();
    host::RegisterEngineClass<DollyTrack>();
    host::RegisterEngineClass<TargetGroup>();
    host::RegisterEngineClass<CameraTriggerAction>();

    using Activation = UiEvent<VirtualCamera*, VirtualCamera*>;
    using BlendEnd = UiEvent<VirtualCamera*>;
    engine.Enum<BlendStyle>(
        "BlendStyle",
        {{"Cut", BlendStyle::Cut}, {"Linear", BlendStyle::Linear}, {"EaseInOut", BlendStyle::EaseInOut}});
    engine.Class<Lens>("Lens")
        .Constructor<>()
        .Constructor<float, float>()
        .Field<&Lens::fieldOfView>("fieldOfView")
        .Field<&Lens::orthographicSize>("orthographicSize");
    engine.Class<CameraBlend>("CameraBlend")
        .Constructor<>()
        .Constructor<BlendStyle, float>()
        .Field<&CameraBlend::style>("style")
        .Field<&CameraBlend::time>("time");
    engine.Class<Activation>("CameraActivatedEvent")
        .Method<&AddListener<Activation>>("AddListener")
        .Method<&RemoveListener<Activation>>("RemoveListener")
        .Method<&Activation::RemoveAllListeners>("RemoveAllListeners");
    engine.Class<BlendEnd>("CameraBlendEvent")
        .Method<&AddListener<BlendEnd>>("AddListener")
        .Method<&RemoveListener<BlendEnd>>("RemoveListener")
        .Method<&BlendEnd::RemoveAllListeners>("RemoveAllListeners");
    engine.Class<DollyTrack, Component>("DollyTrack")
        .Field<&DollyTrack::looped>("looped")
        .Method<&DollyTrack::AddWaypoint>("AddWaypoint")
        .Method<&DollyTrack::ClearWaypoints>("ClearWaypoints")
        .Method<&DollyTrack::EvaluatePosition>("EvaluatePosition")
        .Property<&DollyTrack::WaypointCount>("waypointCount")
        .Property<&DollyTrack::MaxPosition>("maxPosition");
    engine.Class<TargetGroup, Component>("TargetGroup")
        .Method<&AddMember, &AddWeightedMember>("AddMember")
        .Method<&TargetGroup::RemoveMember>("RemoveMember")
        .Property<&TargetGroup::MemberCount>("memberCount")
        .Property<&TargetGroup::Center>("center");
    engine.Class<VirtualCamera, Component>("VirtualCamera")
        .Fields()
        .Field<&VirtualCamera::lens>("lens")
        .Property<&HandleGet<&VirtualCamera::follow>, &HandleSet<&VirtualCamera::follow>>("follow")
        .Property<&HandleGet<&VirtualCamera::lookAt>, &HandleSet<&VirtualCamera::lookAt>>("lookAt")
        .Property<&HandleGet<&VirtualCamera::dolly>, &HandleSet<&VirtualCamera::dolly>>("dolly")
        .Property<&HandleGet<&VirtualCamera::lookAtGroup>, &HandleSet<&VirtualCamera::lookAtGroup>>(
            "lookAtGroup")
        .Property<&StatePosition>("statePosition");
    engine.Class<CameraBrain, Component>("CameraBrain")
        .Fields()
        .Field<&CameraBrain::defaultBlend>("defaultBlend")
        .Property<&CameraBrain::ActiveVirtualCamera>("activeVirtualCamera")
        .Property<&CameraBrain::IsBlending>("isBlending")
        .Property<&CameraBrain::BlendWeight>("blendWeight")
        .Property<&Activated>("cameraActivated")
        .Property<&Finished>("blendFinished")
        .Method<&CameraBrain::ManualUpdate>("ManualUpdate");
    engine.Class<CameraTriggerAction, Component>("CameraTriggerAction")
        .Fields()
        .Property<&HandleGet<&CameraTriggerAction::target>, &HandleSet<&CameraTriggerAction::target>>(
            "target")
        .Property<&CameraTriggerAction::Occupants>("occupants");
    engine.Class<CameraImpulses>("CameraImpulse")
        .Static<&CameraImpulse::Generate>("Generate")
        .Static<&CameraImpulse::ActiveCount>("ActiveCount")
        .Static<&CameraImpulse::Clear>("Clear");
}

}  // namespace bindings
