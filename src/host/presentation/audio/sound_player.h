#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "host/presentation/audio/ov_audio_source.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Transform;
}  // namespace engine

namespace host {

/// Plays sound effects: on the reusable child "PermanentSource" when it is free, otherwise on a
/// throw-away object that destroys itself when its clip has run out. A name replayed within
/// `SoundCD` milliseconds of its last play is dropped. Main thread only.
class SoundPlayer : public engine::Component {
public:
    REELHOST_OBJECT(SoundPlayer, engine::Component)

    /// Makes the permanent source.
    void OnCreate() override;
    /// Volume 1, no sounds, a cooldown of 50 ms, no play times.
    void OnLoad();
    void SetVolume(float volume);
    void SynSound();
    void SetMuteFlag(bool flag);

    void PlaySound(const std::string& soundName);
    void PlaySound(const std::string& soundName, bool isLoop);
    /// Muted while the player's preference "soundSettingState" is off; records the play time of
    /// the name even when no clip is found.
    void PlaySound(const std::string& soundName, bool isLoop, engine::Transform* position, float minDistance,
                   float maxDistance, float spatialBlend);
    /// Stops every sound without notification and empties the list.
    void StopAllSound();
    /// Stops the sounds of that name without notification; they stay listed until they end.
    void StopSound(const std::string& soundName);
    /// Destroys every listed sound and the permanent source; later sounds all get throw-away sources.
    void Clear();

    /// Milliseconds since 1970-01-01 UTC, on the engine's calendar clock.
    static std::int64_t GetTS();
    void SetPoolMaxCount(std::int32_t maxCount) { maxPoolCount = maxCount; }

    /// Sounds under "Audios/Sound/", else "Audios/Music/", else the hot-update clip of that name.
    static engine::AudioClip* GetAudioClip(const std::string& soundName);

    float SoundVolume = 1;
    std::vector<engine::Handle<OVAudioSource>> SoundList;
    std::int32_t maxPoolCount = 5;
    std::int64_t SoundCD = 50;
    std::map<std::string, std::int64_t> SoundTimeStamp;
    engine::Handle<OVAudioSource> _permanentSource;

private:
    bool IsSoundCD(const std::string& soundName) const;
    void SoundPlayed(const std::string& soundName);
    OVAudioSource& CreateNewSoundObj(const std::string& soundName, engine::Transform* position);
    void SetSoundNature(OVAudioSource& sound, engine::AudioClip& clip, const std::string& soundName,
                        bool isLoop, float minDistance, float maxDistance, float spatialBlend, bool soundOn);
    void SoundPlayEndCallback(OVAudioSource& sound);
    float Volume() const;
};

}  // namespace host
