/*
 * Routes the game's audio calls to one music player and one sound player, reached through static
 * handles. Creation fills the handles and then sets the volumes; destruction stops and clears
 * through them and then empties them. Music changes also go through a static stack of tracks whose
 * back is the next one to resume. The players read the master volume back from here when they work
 * out their own.
 */
#include "host/presentation/audio/audio_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "host/assets/asset_manager.h"
#include "host/foundation/object_utils.h"

#include <algorithm>

namespace host {
namespace {

float Clamp(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// Reads the source at the moment of the call, so it has to run before the player stops or replaces
// that source.
OVMusicInfo OVMusicInfo::Create(std::string name, const engine::AudioSource& source) {
    return {std::move(name), source.Volume(), source.Loop(), source.Time()};
}

void AudioManager::OnCreate() {
    SingletonUtils::OnCreate();
    AudioVolume = 1;
    // A handle that is already set is left alone. OnLoad resets the music player's volume and
    // forgets its track, so it runs only for a newly found player.
    if (!MPlayer) {
        if (auto* music = ObjectUtils::TryGetChildCmpt<MusicPlayer>(this, 0)) {
            MPlayer = music;
            music->OnLoad();
        }
    }
    if (!SPlayer) {
        if (auto* sound = ObjectUtils::TryGetChildCmpt<SoundPlayer>(this, 1)) {
            SPlayer = sound;
            sound->OnLoad();
        }
    }
    // Comes after both lookups, because the volumes reach the players through the handles.
    InitVolumes(1, 1, 1);
    Owner().KeepAcrossSceneLoads();
}

void AudioManager::OnDestroy() {
    // The stop and clear calls work through the handles and would do nothing once these are
    // emptied below.
    StopMusic();
    StopAllSound();
    Clear();
    ClearStackMusic();
    MPlayer = {};
    SPlayer = {};
    SingletonUtils::OnDestroy();
}

void AudioManager::InitVolumes(float aVolume, float mVolume, float sVolume) {
    // Set before the players are brought in line, since they multiply by it through MasterVolume.
    // A master of 0.5 and a music volume of 0.8 give the source 0.4.
    AudioVolume = Clamp(aVolume);
    if (auto* music = MPlayer.TryGet()) {
        music->MusicVolume = Clamp(mVolume);
        music->SynMusic();
    }
    if (auto* sound = SPlayer.TryGet()) {
        sound->SoundVolume = Clamp(sVolume);
        sound->SynSound();
    }
}

void AudioManager::SetVolume(float volume) {
    AudioVolume = Clamp(volume);
    if (auto* music = MPlayer.TryGet()) music->SynMusic();
    if (auto* sound = SPlayer.TryGet()) sound->SynSound();
}

// Static, so that a player needs no reference to the controller; 1 leaves a player's own volume
// unchanged when there is none.
float AudioManager::MasterVolume() {
    const auto* manager = Instance();
    return manager ? manager->AudioVolume : 1.0f;
}

void AudioManager::SetMusicVolume(float volume) {
    if (auto* music = MPlayer.TryGet()) music->SetVolume(volume);
}

void AudioManager::SetSoundVolume(float volume) {
    if (auto* sound = SPlayer.TryGet()) sound->SetVolume(volume);
}

void AudioManager::PlayMusic(const std::string& musicName, float volume, bool loop) {
    auto* music = MPlayer.TryGet();
    if (!music) return;
    // Once the stack has an entry, this method changes the track but leaves the stack as it is.
    if (musicInfoStack.empty()) musicInfoStack.push_back(OVMusicInfo::Create(musicName, volume, loop, 0));
    music->PlayMusic(musicName, loop, nullptr, 1, 500, 0, 0);
}

void AudioManager::PlayStackMusic(const std::string& musicName, float volume, bool loop) {
    auto* music = MPlayer.TryGet();
    if (!music) return;
    // On an empty stack the new track records itself; later calls record the one they interrupt.
    // Playing A gives [A at 0]; playing B when A is at 12 seconds gives [A at 0, A at 12]; a pop
    // then resumes A at 12 and leaves [A at 0]. If no music is playing, nothing is added.
    if (musicInfoStack.empty()) {
        musicInfoStack.push_back(OVMusicInfo::Create(musicName, volume, loop, 0));
    } else if (const auto* current = music->CurMusic.TryGet()) {
        // Has to precede PlayMusic, which destroys the current source and clears the name.
        musicInfoStack.push_back(OVMusicInfo::Create(music->MusicName, *current));
    }
    music->PlayMusic(musicName, loop, nullptr, 1, 500, 0, 0);
}

void AudioManager::PopStackMusic(bool resetFlag) {
    auto* music = MPlayer.TryGet();
    if (!music || musicInfoStack.size() < 2) return;
    // A copy, because the entry is gone after pop_back and its name, loop flag and time are still
    // needed.
    const auto top = musicInfoStack.back();
    musicInfoStack.pop_back();
    music->PlayMusic(top.Name, top.Loop, nullptr, 1, 500, 0, resetFlag ? 0 : top.Time);
}

void AudioManager::PauseMusic() {
    if (auto* music = MPlayer.TryGet()) music->PauseMusic();
}

void AudioManager::ResumeMusic() {
    if (auto* music = MPlayer.TryGet()) music->ResumeMusic();
}

void AudioManager::StopMusic() {
    if (auto* music = MPlayer.TryGet()) music->StopMusic();
}

void AudioManager::SetMusicMute(bool flag) {
    if (auto* music = MPlayer.TryGet()) music->SetMuteFlag(flag);
}

void AudioManager::SetSoundMute(bool flag) {
    if (auto* sound = SPlayer.TryGet()) sound->SetMuteFlag(flag);
}

void AudioManager::PlaySound(const std::string& soundName, float /*volume*/, bool loop) {
    if (auto* sound = SPlayer.TryGet()) sound->PlaySound(soundName, loop, nullptr, 1, 500, 0);
}

void AudioManager::StopAllSound() {
    if (auto* sound = SPlayer.TryGet()) sound->StopAllSound();
}

void AudioManager::StopSound(const std::string& name) {
    if (auto* sound = SPlayer.TryGet()) sound->StopSound(name);
}

void AudioManager::Clear() {
    if (auto* music = MPlayer.TryGet()) music->Clear();
    if (auto* sound = SPlayer.TryGet()) sound->Clear();
}

void AudioManager::SetSoundCD(std::int64_t soundCD) {
    if (auto* sound = SPlayer.TryGet()) sound->SoundCD = soundCD;
}

engine::AudioClip* AudioManager::GetExtraClip(const std::string& audioPath) {
    auto* assets = AssetManager::Instance();
    if (!assets) return nullptr;
    const auto file = audioPath + ".mp3";
    // The check takes the path relative to the hot-resource root, while the load takes the same
    // path with the root in front.
    if (!assets->HasAsset(file, engine::AudioClip::StaticType())) return nullptr;
    return AssetManager::GetAsset<engine::AudioClip>(std::string(AssetManager::HotResRoot) + file);
}

}  // namespace host
