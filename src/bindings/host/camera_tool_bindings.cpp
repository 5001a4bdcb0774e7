#include "bindings/handle_property.h"
#include "bindings/host/host_bindings.h"
#include "host/foundation/script_handles.h"
#include "host/presentation/camera/cine_machine_helper.h"
#include "host/presentation/camera/flythrough.h"
#include "host/presentation/camera/shake_camera.h"

namespace bindings {

using host::CineMachineHelper;
using host::Flythrough;
using host::ShakeCamera;
using host::ShakeCameraData;

void BindCameraTools(lua::Namespace& host) {
    host::RegisterEngineClass<ShakeCamera>();
    host::RegisterEngineClass<Flythrough>();
    host::RegisterEngineClass<CineMachineHelper>();

    host.Class<ShakeCameraData>("ShakeCameraData").Constructor<>().Fields();
    host.Class<ShakeCamera, engine::Component>("ShakeCamera")
        .Fields()
        .StaticProperty<&ShakeCamera::Instance>("Instance")
        .Property<&ShakeCamera::IsPlaying>("isPlaying")
        .Property<&ShakeCamera::IsShaking>("isShake")
        .Method<&ShakeCamera::DoShake>("DoShake")
        .Method<&ShakeCamera::Play>("Play")
        .Method<&ShakeCamera::Stop>("Stop");
    host.Class<Flythrough, engine::Component>("Flythrough")
        .Fields()
        .Property<&HandleGet<&Flythrough::sun>, &HandleSet<&Flythrough::sun>>("sun")
        .Property<&HandleGet<&Flythrough::mycamera>, &HandleSet<&Flythrough::mycamera>>("mycamera");
    host.Class<CineMachineHelper, engine::Component>("CineMachineHelper")
        .Method<&CineMachineHelper::SetFOV>("SetFOV")
        .Method<&CineMachineHelper::GetFOV>("GetFOV")
        .Method<&CineMachineHelper::SetNearAndFarPlane>("SetNearAndFarPlane")
        .Method<&CineMachineHelper::SetBlendMoveTime>("SetBlendMoveTime")
        .Method<&CineMachineHelper::GetBlendMoveTime>("GetBlendMoveTime")
        .Method<&CineMachineHelper::ResetBlendMoveTime>("ResetBlendMoveTime")
        .Method<&CineMachineHelper::SetCameraMoveEndCallback>("SetCameraMoveEndCallback")
        .Method<&CineMachineHelper::SetCameraMoveFailCallback>("SetCameraMoveFailCallback")
        .Method<&CineMachineHelper::BeginMove>("BeginMove")
        .Method<&CineMachineHelper::InterruptCamera>("InterruptCamera");
}

}  // namespace bindings
