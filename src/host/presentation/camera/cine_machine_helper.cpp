/*
 * Watches the camera brain each update to turn a blend into one end callback, and passes lens and
 * blend-time settings on to the two camera components. BeginMove puts the state at Star; OnUpdate
 * then moves it to End by itself, while Interrupt stays until another call changes it. Both
 * handles are filled in OnStart; while one is empty, its setters do nothing and its getters give
 * 0.
 */
#include "host/presentation/camera/cine_machine_helper.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/scene_object.h"

namespace host {

void CineMachineHelper::OnStart() {
    if (auto* brain = Owner().GetComponent<engine::CameraBrain>()) {
        _brain = engine::Handle<engine::CameraBrain>(*brain);
        // Kept for ResetBlendMoveTime; without a brain it stays at 2.
        _initBlendMoveTime = brain->defaultBlend.time;
    }
    if (auto* camera = Owner().GetComponent<engine::VirtualCamera>())
        _virtualCamera = engine::Handle<engine::VirtualCamera>(*camera);
}

void CineMachineHelper::OnUpdate() {
    auto* brain = _brain.TryGet();
    if (!brain) return;
    if (_curGameState == OVGameCameraGroupBlend::Star) {
        // A blend that ends between two frames without one at 0.99 or more still ends the move.
        const bool blending = brain->IsBlending();
        // Before the first blend is seen both halves are false, so a move whose blend has not
        // begun keeps waiting.
        const bool ended = (blending && brain->BlendWeight() >= 0.99f) || (sawBlend && !blending);
        sawBlend = sawBlend || blending;
        if (ended) {
            // The state is settled before the callback runs, so a callback that calls BeginMove
            // starts a new move that nothing here overwrites.
            sawBlend = false;
            _curGameState = OVGameCameraGroupBlend::End;
            // A copy: the callback may destroy this component.
            const auto callback = _cameraMoveEndCallback;
            callback.InvokeIfSet();
        }
    } else if (_curGameState == OVGameCameraGroupBlend::Interrupt) {
        const auto failed = _cameraMoveFailCallback;
        failed.InvokeIfSet(2);
    }
}

void CineMachineHelper::SetFOV(float fov) {
    if (auto* camera = _virtualCamera.TryGet()) camera->lens.fieldOfView = fov;
}

float CineMachineHelper::GetFOV() const {
    const auto* camera = _virtualCamera.TryGet();
    return camera ? camera->lens.fieldOfView : 0.0f;
}

void CineMachineHelper::SetNearAndFarPlane(float near, float far) {
    if (auto* camera = _virtualCamera.TryGet()) {
        camera->lens.nearClipPlane = near;
        camera->lens.farClipPlane = far;
    }
}

void CineMachineHelper::SetBlendMoveTime(float moveTime) {
    if (auto* brain = _brain.TryGet()) brain->defaultBlend.time = moveTime;
}

float CineMachineHelper::GetBlendMoveTime() const {
    const auto* brain = _brain.TryGet();
    return brain ? brain->defaultBlend.time : 0.0f;
}

}  // namespace host
