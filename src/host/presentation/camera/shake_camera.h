#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <array>
#include <deque>
#include <tuple>
#include <vector>

namespace host {

/// One configured shake step.
struct ShakeCameraData {
    /// 0 jitters inside a sphere, 2 swings along the right axis, 3 along the up axis; any other
    /// value waits without moving.
    float shakeType = 0;
    /// Seconds before the shake.
    float dealy = 0;
    float duration = 0;
    /// World units.
    float power = 0;

    static auto Fields() {
        return std::tuple{base::Field{"shakeType", &ShakeCameraData::shakeType},
                          base::Field{"dealy", &ShakeCameraData::dealy},
                          base::Field{"duration", &ShakeCameraData::duration},
                          base::Field{"power", &ShakeCameraData::power}};
    }
};

/// Shakes its object (a camera) by offsetting its world position after every update, one queued
/// step after another, and puts it back where it stood when the sequence began. Each step waits
/// its delay, then shakes for its duration; a delay or duration of 0.05 s or less is skipped.
///
/// Disabling the component, by the end of the queue or by Stop, ends the sequence at once: the
/// waiting routine is stopped, the queue emptied and the object put back.
class ShakeCamera : public engine::Component {
public:
    REELHOST_OBJECT(ShakeCamera, engine::Component)

    /// The last one created, or nullptr once it is gone.
    static ShakeCamera* Instance();

    /// The configured steps, played by DoShake.
    std::vector<ShakeCameraData> List;

    /// Queues every configured step, in order.
    void DoShake();
    /// Queues one step; without a running sequence, enables the component, takes the current
    /// world position as the one to return to, and starts the sequence. Throws ArgumentError for
    /// a number that is not finite.
    void Play(float shakeType, float dealy, float duration, float power);
    void Stop();

    bool IsPlaying() const { return isPlaying; }
    bool IsShaking() const { return isShake; }

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    engine::PhaseMask Phases() const override { return engine::Wants(engine::Phase::LateUpdate); }

    static auto Fields() { return std::tuple{base::Field{"List", &ShakeCamera::List}}; }

private:
    engine::Routine Sequence();
    void Settle();

    std::deque<std::array<float, 4>> paramQueue;
    bool isPlaying = false;
    bool isShake = false;
    float shakeType = 0, dealy = 0, duration = 0, power = 0;
    base::Vector3 orgPos;
    base::Vector3 deltaPos;
};

}  // namespace host
