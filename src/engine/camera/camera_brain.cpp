/*
 * Each late update picks the enabled virtual camera with the highest priority and moves this
 * object to its state, either at once or over a blend. A change of camera freezes the last placed
 * state as the blend's start, while the goal is read anew each frame and so may keep moving.
 * Listeners run in the middle of an update and may change or destroy things, which is why handles
 * are checked again after them.
 */
#include "engine/camera/camera_brain.h"

#include "engine/app/runtime.h"
#include "engine/camera/camera_math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera_component.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// EaseInOut starts and ends with no speed: a quarter of the time gives 0.156 of the way, half
// gives 0.5.
float Shape(BlendStyle style, float t) {
    if (style == BlendStyle::EaseInOut) return t * t * (3 - 2 * t);
    return t;
}

Lens BlendLens(const Lens& a, const Lens& b, float t) {
    return {a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t,
            a.orthographicSize + (b.orthographicSize - a.orthographicSize) * t};
}

}  // namespace

CameraBrain::CameraBrain()
    : cameraActivated(UiEvent<VirtualCamera*, VirtualCamera*>::Make()),
      blendFinished(UiEvent<VirtualCamera*>::Make()) {}

float CameraBrain::BlendWeight() const {
    if (!blending || blend.time <= 0) return 1;
    return Shape(blend.style, std::clamp(elapsed / blend.time, 0.0f, 1.0f));
}

VirtualCamera* CameraBrain::Choose() {
    VirtualCamera* best = nullptr;
    // On equal priority the later camera in the enabled list wins.
    for (auto* camera : VirtualCamera::Enabled())
        if (!camera->IsDestroying() && (!best || camera->priority >= best->priority)) best = camera;
    return best;
}

void CameraBrain::OnLateUpdate() {
    auto& runtime = Runtime::Current();
    // This choice affects only the blend's pace; the virtual cameras are still asked for their
    // state at game time.
    ManualUpdate(ignoreTimeScale ? runtime.UnscaledDeltaTime() : runtime.DeltaTime());
}

void CameraBrain::ManualUpdate(float seconds) {
    // Lets the update notice that a listener destroyed this brain.
    const Handle<Component> self(*this);
    const double now = Runtime::Exists() ? Runtime::Current().GameTime() : 0;
    VirtualCamera* chosen = Choose();
    if (chosen != active.TryGet()) {
        VirtualCamera* previous = active.TryGet();
        active = chosen;
        // The first camera, or a cut, lands at once; otherwise blend from where the camera is.
        blend = defaultBlend;
        // An infinite time would never finish, so it counts as a cut. A previous camera that no
        // longer exists also leaves nothing to blend from.
        blending = chosen && placed && previous && blend.style != BlendStyle::Cut && blend.time > 0 &&
                   std::isfinite(blend.time);
        // The output is what was last placed, so a change during a blend goes on from the point
        // reached, without a jump.
        from = output;
        elapsed = 0;
        cameraActivated->Invoke(chosen, previous);
        if (!self) return;
        if (chosen && !blending) {
            Place(chosen->State(now));
            blendFinished->Invoke(chosen);
            return;
        }
    }
    // Read again, since a listener may have changed it. With no camera, the object stays where it
    // is.
    VirtualCamera* shown = active.TryGet();
    if (!shown) return;
    if (!blending) {
        Place(shown->State(now));
        return;
    }
    // A negative or non-finite step neither rewinds the blend nor spoils its time.
    if (std::isfinite(seconds) && seconds > 0) elapsed += seconds;
    const float t = BlendWeight();
    const CameraState to = shown->State(now);
    Place({Lerp(from.position, to.position, t), BlendRotation(from.rotation, to.rotation, t),
           BlendLens(from.lens, to.lens, t)});
    if (elapsed >= blend.time) {
        // Cleared before the call, so listeners already see the blend as over; the weight was 1,
        // so the camera has landed.
        blending = false;
        blendFinished->Invoke(shown);
    }
}

void CameraBrain::Place(const CameraState& state) {
    // A lens or pose gone bad (a script's NaN) keeps the camera where it was.
    const auto& lens = state.lens;
    if (!IsFinite(state.position) || !std::isfinite(lens.fieldOfView) ||
        !std::isfinite(lens.orthographicSize))
        return;
    // Only accepted states are kept here, so a rejected one cannot become the start of a later
    // blend.
    output = state;
    placed = true;
    auto& transform = GetTransform();
    transform.SetPosition(state.position);
    transform.SetRotation(state.rotation);
    if (auto* camera = Owner().GetComponent<CameraComponent>()) {
        camera->fieldOfView = state.lens.fieldOfView;
        camera->orthographicSize = state.lens.orthographicSize;
    }
}

}  // namespace engine
