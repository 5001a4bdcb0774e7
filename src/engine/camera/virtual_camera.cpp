#include "engine/camera/virtual_camera.h"

#include "engine/camera/camera_impulse.h"
#include "engine/camera/camera_math.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

std::vector<VirtualCamera*>& EnabledList() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

// Sums of sines at unrelated rates: smooth, never repeating within a shot, and the same for the
// same time, which keeps tests and replays exact.
float Wander(double t, float phase) {
    return static_cast<float>(
        (std::sin(t * 6.283 + phase) + std::sin(t * 2.718 * 6.283 + phase * 1.7) * 0.5) / 1.5);
}

}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() {
    return EnabledList();
}

void VirtualCamera::OnEnable() {
    auto& cameras = EnabledList();
    std::erase(cameras, this);
    cameras.push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(EnabledList(), this);
}

CameraState VirtualCamera::State(double now) const {
    const auto& transform = GetTransform();
    CameraState state{transform.Position(), transform.Rotation(), lens};
    if (const auto* track = dolly.TryGet()) {
        state.position = track->EvaluatePosition(pathPosition);
    } else if (const auto* target = follow.TryGet()) {
        const auto position = target->GetTransform().Position() + followOffset;
        if (IsFinite(position)) state.position = position;
    }

    std::optional<base::Vector3> aim;
    if (const auto* group = lookAtGroup.TryGet())
        aim = group->Center();
    else if (const auto* target = lookAt.TryGet())
        aim = target->GetTransform().Position();
    if (aim && IsFinite(*aim) && *aim != state.position) state.rotation = LookRotation(*aim - state.position);

    if (noiseAmplitude > 0 && std::isfinite(noiseAmplitude) && std::isfinite(noiseFrequency)) {
        const double t = now * noiseFrequency;
        const base::Vector3 wander{Wander(t, 0), Wander(t, 2.1f), Wander(t, 4.2f)};
        state.position = state.position + state.rotation.Rotate(wander * noiseAmplitude);
    }
    if (listensToImpulses) state.position = state.position + CameraImpulse::Offset(now);
    return state;
}

}  // namespace engine
