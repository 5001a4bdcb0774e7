#pragma once

#include "base/fields.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/ui_event.h"

#include <cstdint>
#include <memory>

namespace engine {

enum class BlendStyle : std::uint8_t { Cut, Linear, EaseInOut };

struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2;
};

/// Sits on a camera and puts it where the live virtual camera asks, after every update of the
/// frame. When another virtual camera takes over, the brain blends from where the camera was to
/// the new one over the default blend, and then tells its listeners. A cut, or a blend of no
/// time, switches at once and reports its end in the same frame.
///
/// With a Camera component on its object, the brain also sets its field of view and
/// orthographic size from the lens.
class CameraBrain : public Component {
public:
    REELHOST_OBJECT(CameraBrain, Component)

    CameraBrain();

    CameraBlend defaultBlend;
    /// Blends in real time rather than game time.
    bool ignoreTimeScale = false;

    /// The virtual camera shown, or nullptr when none is enabled.
    VirtualCamera* ActiveVirtualCamera() const { return active.TryGet(); }
    bool IsBlending() const { return blending; }
    /// How far the blend is, from 0 to 1; 1 when not blending.
    float BlendWeight() const;

    /// Listeners get the new and the old virtual camera (nullptr for none) when one takes over.
    const std::shared_ptr<UiEvent<VirtualCamera*, VirtualCamera*>> cameraActivated;
    /// Listeners get the virtual camera blended to, once the blend is over.
    const std::shared_ptr<UiEvent<VirtualCamera*>> blendFinished;

    /// Chooses, blends and places the camera by `seconds`; the late update calls it.
    void ManualUpdate(float seconds);

    void OnLateUpdate() override;
    PhaseMask Phases() const override { return Wants(Phase::LateUpdate); }

    static auto Fields() { return std::tuple{base::Field{"ignoreTimeScale", &CameraBrain::ignoreTimeScale}}; }

private:
    static VirtualCamera* Choose();
    void Place(const CameraState& state);

    Handle<VirtualCamera> active;
    CameraState output;
    CameraState from;
    bool placed = false;
    bool blending = false;
    float elapsed = 0;
    CameraBlend blend;
};

}  // namespace engine
