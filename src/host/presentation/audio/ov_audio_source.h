#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <functional>
#include <string>

namespace host {

/// Watches the audio source on its object for the end of its sound, measured in the engine's
/// scaled game time: a reusable source ("PermanentSource") is then only stopped, a throw-away one
/// destroys its object. The end callback runs once, when the sound ends or is stopped or destroyed
/// with notification. A throw-away looping sound that was stopped also ends (its object goes) at
/// its next update, since nothing else would ever release it. Main thread only.
class OVAudioSource : public engine::Component {
public:
    REELHOST_OBJECT(OVAudioSource, engine::Component)
    using EndCallback = std::function<void(OVAudioSource&)>;

    void OnCreate() override;
    void OnUpdate() override;
    engine::PhaseMask Phases() const override { return Wants(engine::Phase::Update); }

    /// Plays the source's clip from the start of its length; without a source or clip it ends at once.
    void PlayAudio();
    /// Stops the source; with `notify`, calls and clears the end callback.
    void StopAudio(bool notify);
    /// StopAudio, then forgets the source and destroys the object (at the end of the frame).
    void Destroy(bool notify);
    void SetAudioVolume(float value);
    void SetMuteFlag(bool flag);
    bool isPlayIng() const;
    engine::AudioSource* audioSource() const { return _source.TryGet(); }

    std::string ResourceName;
    EndCallback _endCallback;
    bool _isPoolObj = false;
    float _soundClipLength = 0;
    double _beginPlayTime = 0;

private:
    void End();

    engine::Handle<engine::AudioSource> _source;
};

}  // namespace host
