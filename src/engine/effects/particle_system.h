#pragma once

#include "base/fields.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <tuple>

namespace engine {

/// A value that a particle takes when it is born; only the constant form is kept.
struct MinMaxCurve {
    float constant = 0;

    static auto Fields() { return std::tuple{base::Field{"constant", &MinMaxCurve::constant}}; }
};

/// The main settings of a particle emitter, and whether it plays. No particle is simulated or
/// drawn; the settings are held and checked. A value that is not finite, or negative where a
/// count or a length is meant, is an ArgumentError.
class ParticleSystem : public Component {
public:
    REELHOST_OBJECT(ParticleSystem, Component)

    bool loop = true;
    bool playOnAwake = true;

    float Duration() const { return duration; }
    /// Above 0 seconds.
    void SetDuration(float seconds);
    MinMaxCurve StartLifetime() const { return startLifetime; }
    void SetStartLifetime(MinMaxCurve value);
    MinMaxCurve StartSpeed() const { return startSpeed; }
    void SetStartSpeed(MinMaxCurve value);
    MinMaxCurve StartSize() const { return startSize; }
    void SetStartSize(MinMaxCurve value);
    /// In radians; any finite angle.
    MinMaxCurve StartRotation() const { return startRotation; }
    void SetStartRotation(MinMaxCurve value);
    std::int32_t MaxParticles() const { return maxParticles; }
    void SetMaxParticles(std::int32_t value);

    bool IsPlaying() const { return playing; }
    void Play() { playing = true; }
    void Stop() { playing = false; }

    void OnStart() override {
        if (playOnAwake) playing = true;
    }

    static auto Fields() {
        return std::tuple{base::Field{"loop", &ParticleSystem::loop},
                          base::Field{"playOnAwake", &ParticleSystem::playOnAwake},
                          base::Field{"duration", &ParticleSystem::duration},
                          base::Field{"maxParticles", &ParticleSystem::maxParticles}};
    }

private:
    float duration = 5;
    MinMaxCurve startLifetime{5};
    MinMaxCurve startSpeed{5};
    MinMaxCurve startSize{1};
    MinMaxCurve startRotation{0};
    std::int32_t maxParticles = 1000;
    bool playing = false;
};

}  // namespace engine
