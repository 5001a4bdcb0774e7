#include "host/presentation/audio/sound_player.h"

#include "engine/app/runtime.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_object.h"
#include "host/foundation/data_utils.h"
#include "host/foundation/object_utils.h"
#include "host/foundation/resource_manager.h"
#include "host/presentation/audio/audio_manager.h"

#include <algorithm>
#include <chrono>

namespace host {

void SoundPlayer::OnCreate() {
    auto* permanent = engine::SceneObject::Create("PermanentSource");
    permanent->GetTransform().SetParent(&GetTransform(), false);
    ObjectUtils::TryGetCmpt<engine::AudioSource>(*permanent);
    auto& sound = ObjectUtils::TryGetCmpt<OVAudioSource>(*permanent);
    sound._isPoolObj = true;
    _permanentSource = sound;
}

void SoundPlayer::OnLoad() {
    SoundVolume = 1;
    SoundList.clear();
    SoundCD = 50;
    SoundTimeStamp.clear();
}

void SoundPlayer::SetVolume(float volume) {
    SoundVolume = std::clamp(volume, 0.0f, 1.0f);
    SynSound();
}

float SoundPlayer::Volume() const {
    return std::clamp(SoundVolume * AudioManager::MasterVolume(), 0.0f, 1.0f);
}

void SoundPlayer::SynSound() {
    const float volume = Volume();
    for (const auto& sound : SoundList)
        if (auto* live = sound.TryGet()) live->SetAudioVolume(volume);
    if (auto* permanent = _permanentSource.TryGet()) permanent->SetAudioVolume(volume);
}

void SoundPlayer::SetMuteFlag(bool flag) {
    for (const auto& sound : SoundList)
        if (auto* live = sound.TryGet()) live->SetMuteFlag(flag);
    if (auto* permanent = _permanentSource.TryGet()) permanent->SetMuteFlag(flag);
}

void SoundPlayer::PlaySound(const std::string& soundName) {
    PlaySound(soundName, false, nullptr, 1, 500, 0);
}

void SoundPlayer::PlaySound(const std::string& soundName, bool isLoop) {
    PlaySound(soundName, isLoop, nullptr, 1, 500, 0);
}

void SoundPlayer::PlaySound(const std::string& soundName, bool isLoop, engine::Transform* position,
                            float minDistance, float maxDistance, float spatialBlend) {
    if (soundName.empty() || IsSoundCD(soundName)) return;
    const bool soundOn = DataUtils::GetReadBool("soundSettingState", true);
    SoundPlayed(soundName);
    auto* clip = GetAudioClip(soundName);
    if (!clip) return;

    auto* permanent = _permanentSource.TryGet();
    if (permanent && !permanent->isPlayIng()) {
        auto& transform = permanent->GetTransform();
        if (position) {
            transform.SetParent(position, true);
        } else if (transform.Parent() != &GetTransform()) {
            transform.SetParent(&GetTransform(), false);
            transform.localPosition = {};
        }
        SetSoundNature(*permanent, *clip, soundName, isLoop, minDistance, maxDistance, spatialBlend, soundOn);
        permanent->PlayAudio();
        return;
    }
    auto& sound = CreateNewSoundObj(soundName, position);
    SetSoundNature(sound, *clip, soundName, isLoop, minDistance, maxDistance, spatialBlend, soundOn);
    // The player may go before its sounds do.
    sound._endCallback = [player = engine::Handle<SoundPlayer>(this)](OVAudioSource& ended) {
        if (auto* live = player.TryGet()) live->SoundPlayEndCallback(ended);
    };
    sound.PlayAudio();
    SoundList.emplace_back(sound);
}

OVAudioSource& SoundPlayer::CreateNewSoundObj(const std::string& soundName, engine::Transform* position) {
    auto* object = engine::SceneObject::Create(soundName);
    object->GetTransform().SetParent(position ? position : &GetTransform(), false);
    object->GetTransform().localPosition = {};
    object->AddComponent<engine::AudioSource>();
    return object->AddComponent<OVAudioSource>();
}

void SoundPlayer::SetSoundNature(OVAudioSource& sound, engine::AudioClip& clip, const std::string& soundName,
                                 bool isLoop, float minDistance, float maxDistance, float spatialBlend,
                                 bool soundOn) {
    auto* source = sound.audioSource();
    if (!source) return;
    source->SetClip(&clip);
    source->SetMinDistance(minDistance);
    source->SetMaxDistance(maxDistance);
    source->SetSpatialBlend(spatialBlend);
    source->SetLoop(isLoop);
    source->SetPitch(1);
    source->SetVolume(Volume());
    sound.ResourceName = soundName;
    source->SetMute(!soundOn);
}

void SoundPlayer::StopAllSound() {
    if (auto* permanent = _permanentSource.TryGet()) permanent->StopAudio(false);
    for (const auto& sound : SoundList)
        if (auto* live = sound.TryGet()) live->StopAudio(false);
    SoundList.clear();
}

void SoundPlayer::StopSound(const std::string& soundName) {
    if (auto* permanent = _permanentSource.TryGet(); permanent && permanent->ResourceName == soundName)
        permanent->StopAudio(false);
    for (const auto& sound : SoundList)
        if (auto* live = sound.TryGet(); live && live->ResourceName == soundName) live->StopAudio(false);
}

void SoundPlayer::Clear() {
    // Destroying notifies no one, so the list is ours to empty.
    const auto listed = std::move(SoundList);
    SoundList.clear();
    for (const auto& sound : listed)
        if (auto* live = sound.TryGet()) live->Destroy(false);
    if (auto* permanent = _permanentSource.TryGet()) permanent->Destroy(false);
    _permanentSource = {};
}

std::int64_t SoundPlayer::GetTS() {
    const auto now = engine::Runtime::Current().GetClock().Now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

bool SoundPlayer::IsSoundCD(const std::string& soundName) const {
    const auto found = SoundTimeStamp.find(soundName);
    return found != SoundTimeStamp.end() && GetTS() - found->second < SoundCD;
}

void SoundPlayer::SoundPlayed(const std::string& soundName) {
    SoundTimeStamp[soundName] = GetTS();
}

void SoundPlayer::SoundPlayEndCallback(OVAudioSource& sound) {
    const engine::Handle<OVAudioSource> ended(sound);
    for (auto i = SoundList.size(); i-- > 0;)
        if (SoundList[i] == ended) SoundList.erase(SoundList.begin() + static_cast<std::ptrdiff_t>(i));
}

engine::AudioClip* SoundPlayer::GetAudioClip(const std::string& soundName) {
    if (auto* clip = ResourceManager::GetResource<engine::AudioClip>("Audios/Sound/" + soundName))
        return clip;
    if (auto* clip = ResourceManager::GetResource<engine::AudioClip>("Audios/Music/" + soundName))
        return clip;
    return AudioManager::GetExtraClip(soundName);
}

}  // namespace host
