/*
 * Hands five camera component types, the trigger action among them, to the component registry in
 * one call; a new camera component needs its own line here.
 */
#include "engine/camera/camera_components.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_trigger_action.h"
#include "engine/camera/dolly_track.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/component_registry.h"

namespace engine {

void RegisterCameraComponents() {
    RegisterComponent<VirtualCamera>();
    RegisterComponent<CameraBrain>();
    RegisterComponent<DollyTrack>();
    RegisterComponent<TargetGroup>();
    RegisterComponent<CameraTriggerAction>();
}

}  // namespace engine
