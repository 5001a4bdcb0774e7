#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <cstdint>

namespace engine {
class CameraBrain;
class VirtualCamera;
}  // namespace engine

namespace host {

enum class OVGameCameraGroupBlend : std::int32_t { None = 0, Star = 1, Interrupt = 2, End = 3 };

/// On a camera with the rig's brain: watches a blend that the scripts start and reports its end
/// (or, every frame while interrupted, its failure); sets the lens and the blend time.
class CineMachineHelper : public engine::Component {
public:
    REELHOST_OBJECT(CineMachineHelper, engine::Component)

    engine::Handle<engine::CameraBrain> _brain;
    engine::Handle<engine::VirtualCamera> _virtualCamera;
    OVGameCameraGroupBlend _curGameState = OVGameCameraGroupBlend::None;
    base::Delegate<void()> _cameraMoveEndCallback;
    base::Delegate<void(std::int32_t)> _cameraMoveFailCallback;
    float _initBlendMoveTime = 2;

    void OnStart() override;
    void OnUpdate() override;
    engine::PhaseMask Phases() const override { return engine::Wants(engine::Phase::Update); }

    void SetFOV(float fov);
    float GetFOV() const;
    void SetNearAndFarPlane(float near, float far);
    void SetBlendMoveTime(float moveTime);
    float GetBlendMoveTime() const;
    void ResetBlendMoveTime() { SetBlendMoveTime(_initBlendMoveTime); }
    void SetCameraMoveEndCallback(base::Delegate<void()> callback) {
        _cameraMoveEndCallback = std::move(callback);
    }
    void SetCameraMoveFailCallback(base::Delegate<void(std::int32_t)> callback) {
        _cameraMoveFailCallback = std::move(callback);
    }
    void BeginMove() {
        _curGameState = OVGameCameraGroupBlend::Star;
        sawBlend = false;
    }
    void InterruptCamera() { _curGameState = OVGameCameraGroupBlend::Interrupt; }

private:
    bool sawBlend = false;  // the brain blended since BeginMove
};

}  // namespace host
