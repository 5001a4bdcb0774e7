#include "host/presentation/camera/shake_camera.h"

#include "base/error.h"
#include "engine/app/random.h"
#include "engine/scene/scene_object.h"

#include <cmath>

namespace host {
namespace {

engine::Handle<ShakeCamera> instance;

// Steps this short are not worth a wait.
constexpr float shortest = 0.05f;

base::Vector3 InsideUnitSphere() {
    // Rejection keeps the points uniform inside the ball.
    while (true) {
        const base::Vector3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                              engine::Random::Range(-1.0f, 1.0f)};
        if (base::Vector3::Dot(p, p) <= 1) return p;
    }
}

base::Vector3 NormalisedOrZero(base::Vector3 v) {
    const float length = v.Magnitude();
    return length > 0.00001f ? v / length : base::Vector3{};
}

}  // namespace

ShakeCamera* ShakeCamera::Instance() {
    return instance.TryGet();
}

void ShakeCamera::OnCreate() {
    instance = this;
}

void ShakeCamera::DoShake() {
    // A copy: Play may run script code that edits the list.
    const auto steps = List;
    for (const auto& step : steps) Play(step.shakeType, step.dealy, step.duration, step.power);
}

void ShakeCamera::Play(float type, float delay, float length, float size) {
    // A NaN here would end up in the camera's position, and from there in every drawing.
    if (!std::isfinite(type) || !std::isfinite(delay) || !std::isfinite(length) || !std::isfinite(size))
        throw base::ArgumentError("a shake step needs finite numbers");
    paramQueue.push_back({type, delay, length, size});
    if (isPlaying) return;
    const bool wasEnabled = Enabled();
    SetEnabled(true);
    orgPos = GetTransform().Position();
    try {
        StartRoutine(Sequence());
    } catch (const std::exception&) {
        // An inactive camera cannot run the sequence: take the step back, or the next Play would
        // run it too.
        paramQueue.clear();
        SetEnabled(wasEnabled);
        throw;
    }
}

void ShakeCamera::Stop() {
    // Disabling ends the component's routines, the waiting sequence among them.
    SetEnabled(false);
    // Disabling an already disabled component calls nothing, yet a stop must still settle.
    Settle();
}

engine::Routine ShakeCamera::Sequence() {
    isPlaying = true;
    while (!paramQueue.empty()) {
        const auto step = paramQueue.front();
        paramQueue.pop_front();
        shakeType = step[0];
        dealy = step[1];
        duration = step[2];
        power = step[3];
        isShake = false;
        GetTransform().SetPosition(orgPos);
        deltaPos = {};
        if (dealy > shortest) {
            const engine::Seconds wait{dealy};
            co_yield wait;
        }
        if (duration > shortest) {
            isShake = true;
            const engine::Seconds wait{duration};
            co_yield wait;
        }
    }
    SetEnabled(false);
    Settle();
}

void ShakeCamera::OnLateUpdate() {
    if (!isShake) return;
    const bool sphere = shakeType == 0;
    const bool alongAxis = shakeType == 2 || shakeType == 3;
    if (!sphere && !alongAxis) return;
    auto& transform = GetTransform();
    const base::Vector3 position = transform.Position() - deltaPos;
    if (sphere) {
        deltaPos = InsideUnitSphere() * power;
    } else {
        const base::Vector3 axis =
            transform.Rotation().Rotate(shakeType == 2 ? base::Vector3{1, 0, 0} : base::Vector3{0, 1, 0});
        deltaPos = NormalisedOrZero(axis) * power;
        power = -power;
    }
    transform.SetPosition(position + deltaPos);
}

void ShakeCamera::OnDisable() {
    Settle();
}

void ShakeCamera::Settle() {
    const bool wasPlaying = isPlaying;
    isPlaying = false;
    isShake = false;
    paramQueue.clear();
    deltaPos = {};
    if (wasPlaying) GetTransform().SetPosition(orgPos);
}

}  // namespace host
