#pragma once

namespace engine {

/// Registers the virtual-camera rig (VirtualCamera, CameraBrain, DollyTrack, TargetGroup) for
/// templates, scenes, cloning and scripts' AddComponent.
void RegisterCameraComponents();

}  // namespace engine
