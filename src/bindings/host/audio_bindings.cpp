#include "bindings/host/host_bindings.h"
#include "bindings/maybe_object.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/transform.h"
#include "host/foundation/script_handles.h"
#include "host/presentation/audio/audio_key.h"
#include "host/presentation/audio/audio_manager.h"

namespace bindings {
namespace {

using host::AudioKey;
using host::AudioManager;
using host::MusicPlayer;
using host::SoundPlayer;

// The scripts leave out trailing arguments; each count is an overload.
AudioManager* Instance() {
    return AudioManager::Instance();
}
MusicPlayer* GetMusicPlayer() {
    return AudioManager::MPlayer.TryGet();
}
SoundPlayer* GetSoundPlayer() {
    return AudioManager::SPlayer.TryGet();
}
void InitVolumes0(AudioManager& m) {
    m.InitVolumes();
}
void InitVolumes1(AudioManager& m, float a) {
    m.InitVolumes(a);
}
void InitVolumes2(AudioManager& m, float a, float music) {
    m.InitVolumes(a, music);
}
void InitVolumes3(AudioManager& m, float a, float music, float sound) {
    m.InitVolumes(a, music, sound);
}
void PlayMusic1(const std::string& name) {
    AudioManager::PlayMusic(name);
}
void PlayMusic2(const std::string& name, float volume) {
    AudioManager::PlayMusic(name, volume);
}
void PlayMusic3(const std::string& name, float volume, bool loop) {
    AudioManager::PlayMusic(name, volume, loop);
}
void PlayStackMusic1(const std::string& name) {
    AudioManager::PlayStackMusic(name);
}
void PlayStackMusic2(const std::string& name, float volume) {
    AudioManager::PlayStackMusic(name, volume);
}
void PlayStackMusic3(const std::string& name, float volume, bool loop) {
    AudioManager::PlayStackMusic(name, volume, loop);
}
void PopStackMusic0() {
    AudioManager::PopStackMusic();
}
void PopStackMusic1(bool reset) {
    AudioManager::PopStackMusic(reset);
}
void PlaySound1(const std::string& name) {
    AudioManager::PlaySound(name);
}
void PlaySound2(const std::string& name, float volume) {
    AudioManager::PlaySound(name, volume);
}
void PlaySound3(const std::string& name, float volume, bool loop) {
    AudioManager::PlaySound(name, volume, loop);
}
void StopSound(const std::string& name) {
    AudioManager::StopSound(name);
}

void MusicPlay1(MusicPlayer& p, const std::string& name) {
    p.PlayMusic(name);
}
void MusicPlay3(MusicPlayer& p, const std::string& name, bool loop, float time) {
    p.PlayMusic(name, loop, time);
}
// A position object that is gone counts as none: the sound plays under its player.
void MusicPlay7(MusicPlayer& p, const std::string& name, bool loop, Maybe<engine::Transform> position,
                float minDistance, float maxDistance, float spatialBlend, float time) {
    p.PlayMusic(name, loop, position, minDistance, maxDistance, spatialBlend, time);
}
engine::AudioSource* MusicSource(MusicPlayer& p) {
    return p.GetAudioSource();
}
std::optional<std::string> MusicName(MusicPlayer& p) {
    return p.GetMusicName();
}
float MusicVolume(MusicPlayer& p) {
    return p.MusicVolume;
}

void SoundPlay1(SoundPlayer& p, const std::string& name) {
    p.PlaySound(name);
}
void SoundPlay2(SoundPlayer& p, const std::string& name, bool loop) {
    p.PlaySound(name, loop);
}
void SoundPlay6(SoundPlayer& p, const std::string& name, bool loop, Maybe<engine::Transform> position,
                float minDistance, float maxDistance, float spatialBlend) {
    p.PlaySound(name, loop, position, minDistance, maxDistance, spatialBlend);
}
void SoundStop(SoundPlayer& p, const std::string& name) {
    p.StopSound(name);
}
std::int64_t GetSoundCD(SoundPlayer& p) {
    return p.SoundCD;
}
void SetSoundCD(SoundPlayer& p, std::int64_t value) {
    p.SoundCD = value;
}
float SoundVolume(SoundPlayer& p) {
    return p.SoundVolume;
}

}  // namespace

void BindAudio(lua::Namespace& host) {
    host::RegisterEngineClass<AudioManager>();
    host::RegisterEngineClass<MusicPlayer>();
    host::RegisterEngineClass<SoundPlayer>();
    host.Class<AudioManager, engine::Component>("AudioManager")
        .StaticProperty<&Instance>("Instance")
        .StaticProperty<&GetMusicPlayer>("MPlayer")
        .StaticProperty<&GetSoundPlayer>("SPlayer")
        .Field<&AudioManager::AudioVolume>("AudioVolume")
        .Method<&InitVolumes0, &InitVolumes1, &InitVolumes2, &InitVolumes3>("InitVolumes")
        .Method<&AudioManager::SetVolume>("SetVolume")
        .Static<&AudioManager::SetMusicVolume>("SetMusicVolume")
        .Static<&AudioManager::SetSoundVolume>("SetSoundVolume")
        .Static<&PlayMusic1, &PlayMusic2, &PlayMusic3>("PlayMusic")
        .Static<&PlayStackMusic1, &PlayStackMusic2, &PlayStackMusic3>("PlayStackMusic")
        .Static<&PopStackMusic0, &PopStackMusic1>("PopStackMusic")
        .Static<&AudioManager::ClearStackMusic>("ClearStackMusic")
        .Static<&AudioManager::PauseMusic>("PauseMusic")
        .Static<&AudioManager::ResumeMusic>("ResumeMusic")
        .Static<&AudioManager::StopMusic>("StopMusic")
        .Static<&AudioManager::SetMusicMute>("SetMusicMute")
        .Static<&AudioManager::SetSoundMute>("SetSoundMute")
        .Static<&PlaySound1, &PlaySound2, &PlaySound3>("PlaySound")
        .Static<&AudioManager::StopAllSound>("StopAllSound")
        .Static<&StopSound>("StopSound")
        .Static<&AudioManager::Clear>("Clear")
        .Static<&AudioManager::SetSoundCD>("SetSoundCD")
        .Static<&AudioManager::GetExtraClip>("GetExtraClip");
    host.Class<MusicPlayer, engine::Component>("MusicPlayer")
        .Property<&MusicVolume>("MusicVolume")
        .Method<&MusicPlayer::OnLoad>("OnLoad")
        .Method<&MusicPlayer::SetVolume>("SetVolume")
        .Method<&MusicPlayer::SynMusic>("SynMusic")
        .Method<&MusicPlay1, &MusicPlay3, &MusicPlay7>("PlayMusic")
        .Method<&MusicPlayer::PauseMusic>("PauseMusic")
        .Method<&MusicPlayer::ResumeMusic>("ResumeMusic")
        .Method<&MusicPlayer::StopMusic>("StopMusic")
        .Method<&MusicPlayer::Clear>("Clear")
        .Method<&MusicPlayer::SetMuteFlag>("SetMuteFlag")
        .Method<&MusicSource>("GetAudioSource")
        .Method<&MusicName>("GetMusicName")
        .Property<&MusicName>("MusicName")
        .Property<&MusicSource>("CurMusic");
    host.Class<SoundPlayer, engine::Component>("SoundPlayer")
        .Property<&GetSoundCD, &SetSoundCD>("SoundCD")
        .Property<&SoundVolume>("SoundVolume")
        .Method<&SoundPlayer::OnLoad>("OnLoad")
        .Method<&SoundPlayer::SetVolume>("SetVolume")
        .Method<&SoundPlayer::SynSound>("SynSound")
        .Method<&SoundPlay1, &SoundPlay2, &SoundPlay6>("PlaySound")
        .Method<&SoundPlayer::StopAllSound>("StopAllSound")
        .Method<&SoundStop>("StopSound")
        .Method<&SoundPlayer::Clear>("Clear")
        .Method<&SoundPlayer::SetMuteFlag>("SetMuteFlag")
        .Method<&SoundPlayer::SetPoolMaxCount>("SetPoolMaxCount")
        .Field<&SoundPlayer::maxPoolCount>("maxPoolCount")
        .Static<&SoundPlayer::GetTS>("GetTS");
    auto keys = host.Class<AudioKey>("AudioKey");
#define REELHOST_AUDIO_KEY(name) keys.Constant(#name, AudioKey::name)
    REELHOST_AUDIO_KEY(general_button);
    REELHOST_AUDIO_KEY(general_closepanel);
    REELHOST_AUDIO_KEY(general_openpanel);
    REELHOST_AUDIO_KEY(sound_loginBGM);
    REELHOST_AUDIO_KEY(sound_loginSlider);
    REELHOST_AUDIO_KEY(sound_awardPanel);
    REELHOST_AUDIO_KEY(sound_freeround);
    REELHOST_AUDIO_KEY(sound_guide);
    REELHOST_AUDIO_KEY(sound_openStore);
    REELHOST_AUDIO_KEY(sound_costStar);
    REELHOST_AUDIO_KEY(sound_signdone);
    REELHOST_AUDIO_KEY(sound_taskproadd);
    REELHOST_AUDIO_KEY(sound_itemadd);
    REELHOST_AUDIO_KEY(sound_betadd);
    REELHOST_AUDIO_KEY(sound_betredu);
    REELHOST_AUDIO_KEY(bgm_level);
    REELHOST_AUDIO_KEY(sound_getcard1);
    REELHOST_AUDIO_KEY(sound_getcard2);
    REELHOST_AUDIO_KEY(sound_streakcoin1);
    REELHOST_AUDIO_KEY(sound_streakcoin2);
    REELHOST_AUDIO_KEY(sound_streakwin);
    REELHOST_AUDIO_KEY(sound_entry_removecards1);
    REELHOST_AUDIO_KEY(sound_entry_removecards2);
    REELHOST_AUDIO_KEY(sound_entry_wilddrop);
    REELHOST_AUDIO_KEY(sound_entry_blowcard);
    REELHOST_AUDIO_KEY(sound_entry_blowcard2);
    REELHOST_AUDIO_KEY(sound_add5card1);
    REELHOST_AUDIO_KEY(sound_add5card2);
    REELHOST_AUDIO_KEY(sound_addwildcard);
    REELHOST_AUDIO_KEY(sound_traceback);
    REELHOST_AUDIO_KEY(sound_openplayfield);
    REELHOST_AUDIO_KEY(sound_openhand);
    REELHOST_AUDIO_KEY(sound_clearcard);
    REELHOST_AUDIO_KEY(sound_clearpanel);
    REELHOST_AUDIO_KEY(sound_cleargrow);
    REELHOST_AUDIO_KEY(sound_clearfly);
    REELHOST_AUDIO_KEY(sound_clearcollect);
    REELHOST_AUDIO_KEY(sound_misscard);
    REELHOST_AUDIO_KEY(sound_handcard);
    REELHOST_AUDIO_KEY(sound_playfield);
    REELHOST_AUDIO_KEY(sound_playcard1);
    REELHOST_AUDIO_KEY(sound_playcard2);
    REELHOST_AUDIO_KEY(sound_playcard3);
    REELHOST_AUDIO_KEY(sound_playcard4);
    REELHOST_AUDIO_KEY(sound_playcard5);
    REELHOST_AUDIO_KEY(sound_playcard6);
    REELHOST_AUDIO_KEY(sound_playcard7);
    REELHOST_AUDIO_KEY(sound_playcard8);
    REELHOST_AUDIO_KEY(sound_Fcardcollected);
    REELHOST_AUDIO_KEY(sound_Fcardflying);
    REELHOST_AUDIO_KEY(sound_Feverprogress);
    REELHOST_AUDIO_KEY(sound_Newaim);
    REELHOST_AUDIO_KEY(sound_Rewardflying);
    REELHOST_AUDIO_KEY(sound_Rewardshow);
#undef REELHOST_AUDIO_KEY
}

}  // namespace bindings
