/*
 * Plays one music track at a time, each on a scene object of its own whose audio source is held in
 * CurMusic. Starting a track first destroys the previous one, so pause, resume, mute and volume
 * act on the current source and do nothing without one. The source's volume is the music volume
 * times the master volume, and SynMusic must run after either changes.
 */
#include "host/presentation/audio/music_player.h"

#include "engine/app/runtime.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_object.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/resource_manager.h"
#include "host/presentation/audio/audio_manager.h"

#include <algorithm>

namespace host {

void MusicPlayer::OnLoad() {
    MusicVolume = 1;
    Forget();
}

void MusicPlayer::SetVolume(float volume) {
    MusicVolume = std::clamp(volume, 0.0f, 1.0f);
    SynMusic();
}

void MusicPlayer::SynMusic() {
    if (auto* source = CurMusic.TryGet())
        source->SetVolume(std::clamp(MusicVolume * AudioManager::MasterVolume(), 0.0f, 1.0f));
}

void MusicPlayer::PlayMusic(const std::string& musicName) {
    PlayMusic(musicName, true, nullptr, 1, 500, 0, 0);
}

void MusicPlayer::PlayMusic(const std::string& musicName, bool isLoop, float time) {
    PlayMusic(musicName, isLoop, nullptr, 1, 500, 0, time);
}

void MusicPlayer::PlayMusic(const std::string& musicName, bool isLoop, engine::Transform* position,
                            float minDistance, float maxDistance, float spatialBlend, float time) {
    // Runs before the checks below, so an empty name or one without a clip still ends the current
    // music.
    StopMusic();
    if (musicName.empty()) return;
    // Looked up before the scene object is made, so a missing clip leaves no empty object behind.
    auto* clip = GetAudioClip(musicName);
    if (!clip) return;
    // Music counts as on when the setting has not been stored.
    const bool musicOn = DataUtils::GetReadBool("musicSettingState", true);

    auto* track = engine::SceneObject::Create(musicName);
    // Without a given position the track hangs under this player; the zero local position then
    // puts it exactly at its parent.
    track->GetTransform().SetParent(position ? position : &GetTransform(), false);
    track->GetTransform().localPosition = {};
    auto& source = track->AddComponent<engine::AudioSource>();
    CurMusic = source;
    source.SetClip(clip);
    // Set after the clip because it is a position within it; 0 or less starts from the beginning.
    if (time > 0) source.SetTime(time);
    source.SetMinDistance(minDistance);
    source.SetMaxDistance(maxDistance);
    source.SetSpatialBlend(spatialBlend);
    source.SetLoop(isLoop);
    source.SetPitch(1);
    // Volume and mute are in place before Play, so a muted track is not heard even briefly.
    source.SetVolume(std::clamp(MusicVolume * AudioManager::MasterVolume(), 0.0f, 1.0f));
    source.SetMute(!musicOn);
    source.Play();
    // Set last, so after each early return above the name is still empty and GetMusicName gives
    // nullopt.
    MusicName = musicName;
}

void MusicPlayer::PauseMusic() {
    if (auto* source = CurMusic.TryGet()) source->Pause();
}

void MusicPlayer::ResumeMusic() {
    if (auto* source = CurMusic.TryGet()) source->UnPause();
}

void MusicPlayer::StopMusic() {
    if (auto* source = CurMusic.TryGet()) {
        source->Stop();
        // Destroys the whole object made for the track, not just its audio source.
        engine::Runtime::Current().Destroy(&source->Owner());
    }
    Forget();
}

void MusicPlayer::Clear() {
    if (auto* source = CurMusic.TryGet()) engine::Runtime::Current().Destroy(&source->Owner());
    Forget();
}

void MusicPlayer::SetMuteFlag(bool flag) {
    if (auto* source = CurMusic.TryGet()) source->SetMute(flag);
}

std::optional<std::string> MusicPlayer::GetMusicName() const {
    if (MusicName.empty()) return std::nullopt;
    return MusicName;
}

engine::AudioClip* MusicPlayer::GetAudioClip(const std::string& musicName) {
    // The resource manager's clip wins; a hot-update clip of the same name is used only when there
    // is none.
    if (auto* clip = ResourceManager::GetResource<engine::AudioClip>("Audios/Music/" + musicName))
        return clip;
    return AudioManager::GetExtraClip(musicName);
}

// Only drops the handle and the name, together so that they stay in step; destroying the track's
// object is up to the caller.
void MusicPlayer::Forget() {
    CurMusic = {};
    MusicName.clear();
}

}  // namespace host
