#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <optional>
#include <string>

namespace engine {
class AudioClip;
class Transform;
}  // namespace engine

namespace host {

/// Plays one music track at a time, each on an object of its own named after the track, made
/// when it starts and destroyed when it stops. The track's volume is the music volume times the
/// controller's master volume. Main thread only.
class MusicPlayer : public engine::Component {
public:
    REELHOST_OBJECT(MusicPlayer, engine::Component)

    /// Volume 1, no track.
    void OnLoad();
    void SetVolume(float volume);
    void SynMusic();

    /// Looping, from the start.
    void PlayMusic(const std::string& musicName);
    void PlayMusic(const std::string& musicName, bool isLoop, float time);
    /// Stops the current track and starts `musicName` under `position` (or this object), `time`
    /// seconds in when above 0. An empty name or a missing clip leave no track. Muted while the
    /// player's preference "musicSettingState" is off.
    void PlayMusic(const std::string& musicName, bool isLoop, engine::Transform* position, float minDistance,
                   float maxDistance, float spatialBlend, float time);
    void PauseMusic();
    void ResumeMusic();
    /// Stops the track and destroys its object.
    void StopMusic();
    /// Destroys the track's object without stopping it first.
    void Clear();
    void SetMuteFlag(bool flag);
    engine::AudioSource* GetAudioSource() const { return CurMusic.TryGet(); }
    /// The current track's name, or nothing.
    std::optional<std::string> GetMusicName() const;

    /// Music under "Audios/Music/", else the hot-update clip of that name.
    static engine::AudioClip* GetAudioClip(const std::string& musicName);

    std::string MusicName;  // empty when there is no track
    float MusicVolume = 1;
    engine::Handle<engine::AudioSource> CurMusic;

private:
    void Forget();
};

}  // namespace host
