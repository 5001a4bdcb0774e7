#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/camera/dolly_track.h"
#include "engine/camera/target_group.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

#include <tuple>
#include <vector>

namespace engine {

/// What a camera sees through: a perspective field of view in degrees, or an orthographic
/// half-height in world units. A brain blends both; the camera uses the one its mode needs.
struct Lens {
    float fieldOfView = 60;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
};

/// The pose and lens that a virtual camera asks for in this frame.
struct CameraState {
    base::Vector3 position;
    base::Quaternion rotation;
    Lens lens;
};

/// A camera placement that a brain may put its camera at. It stands where its object stands,
/// or on its dolly track at `pathPosition`, or beside its `follow` object; it turns as its object
/// does, or towards its target group's centre or its `lookAt` object. Noise and impulses shake
/// what it asks for without moving its object.
///
/// Of the enabled virtual cameras, a brain shows the one with the highest priority; on a tie,
/// the one enabled last.
class VirtualCamera : public Component {
public:
    REELHOST_OBJECT(VirtualCamera, Component)

    int priority = 10;
    Lens lens;
    Handle<SceneObject> follow;
    base::Vector3 followOffset;
    Handle<SceneObject> lookAt;
    Handle<DollyTrack> dolly;
    float pathPosition = 0;
    Handle<TargetGroup> lookAtGroup;
    /// Noise: a smooth wander of up to `noiseAmplitude` world units, `noiseFrequency` times a second.
    float noiseAmplitude = 0;
    float noiseFrequency = 1;
    bool listensToImpulses = true;

    /// The placement at that game time. Non-finite targets are ignored, so a bad position in the
    /// scene never reaches the camera.
    CameraState State(double now) const;

    /// The enabled virtual cameras, oldest enabling first.
    static const std::vector<VirtualCamera*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

    static auto Fields() {
        return std::tuple{base::Field{"priority", &VirtualCamera::priority},
                          base::Field{"followOffset", &VirtualCamera::followOffset},
                          base::Field{"pathPosition", &VirtualCamera::pathPosition},
                          base::Field{"noiseAmplitude", &VirtualCamera::noiseAmplitude},
                          base::Field{"noiseFrequency", &VirtualCamera::noiseFrequency},
                          base::Field{"listensToImpulses", &VirtualCamera::listensToImpulses}};
    }
};

}  // namespace engine
