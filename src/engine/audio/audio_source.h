#pragma once

#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <cstdint>

namespace engine {

class AudioClip;

/// The gain of a sound `distance` away, for a source heard at full volume up to `minDistance`
/// and fading as minDistance / distance out to `maxDistance`, beyond which it fades no more
/// (so a minimum of 0 silences it anywhere but at the listener).
float DistanceGain(float distance, float minDistance, float maxDistance);

/// Plays a clip from its object. The play position runs on the runtime's real (unscaled) time
/// times the pitch, whether or not a voice is free, so state and time read the same with no sound
/// device. A non-looping clip stops by itself at its end; a looping one plays until stopped.
/// With a spatial blend above 0 the sound fades with its distance from the listener (see
/// DistanceGain) and pans towards its side; at 0 it is heard the same everywhere.
class AudioSource : public Component {
public:
    REELHOST_OBJECT(AudioSource, Component)

    ~AudioSource() override;

    AudioClip* Clip() const;
    /// Another clip stops the source first.
    void SetClip(AudioClip* value);

    /// Starts from the time set while stopped (else the start); a playing source starts over, a
    /// paused one goes on. Without a clip nothing plays.
    void Play();
    /// Stops and rewinds to the start.
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return state == State::Paused; }

    /// Seconds into the clip; 0 when stopped, unless a start time was set since.
    float Time() const;
    /// Moves the play position, or the start of the next Play while stopped. Clamped into the clip.
    void SetTime(float seconds);

    float Volume() const { return volume; }
    void SetVolume(float value);  // clamped to [0, 1]
    float Pitch() const { return pitch; }
    void SetPitch(float value);  // clamped to [0.05, 8]; it also scales how fast time runs
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    bool Mute() const { return mute; }
    void SetMute(bool value);
    float MinDistance() const { return minDistance; }
    void SetMinDistance(float value);
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value);
    float SpatialBlend() const { return spatialBlend; }
    void SetSpatialBlend(float value);  // clamped to [0, 1]

    /// Whether the sound device lent this source one of its voices (false while silent for lack of one).
    bool HasVoice() const { return voice >= 0; }
    /// What the listener hears now: gain after mute and distance, pitch, loop and direction.
    VoiceMix Mix() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioDevice;
    enum class State : std::uint8_t { Stopped, Playing, Paused };
    /// The position on the running clock, not wrapped or capped.
    double RawPosition() const;
    static double Now();
    /// A clip that ran out reads as stopped already; this makes the state say so too.
    void Settle();
    void Push();
    void ReleaseVoice();

    Handle<AudioClip> clip;
    State state = State::Stopped;
    double position = 0;  // seconds into the clip at `anchor`
    double anchor = 0;    // the runtime's real time when `position` was taken
    float volume = 1, pitch = 1, minDistance = 1, maxDistance = 500, spatialBlend = 0;
    bool loop = false, mute = false;
    std::int32_t voice = -1;
};

/// Where the sound is heard from: the first enabled listener in any scene. Without one the
/// listener stands at the origin facing down the z axis.
class AudioListener : public Component {
public:
    REELHOST_OBJECT(AudioListener, Component)

    ~AudioListener() override;

    static AudioListener* Active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
