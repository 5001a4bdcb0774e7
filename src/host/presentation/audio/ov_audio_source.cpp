#include "host/presentation/audio/ov_audio_source.h"

#include "engine/app/runtime.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_object.h"

namespace host {

void OVAudioSource::OnCreate() {
    _source = Owner().GetComponent<engine::AudioSource>();
}

void OVAudioSource::PlayAudio() {
    auto* source = _source.TryGet();
    auto* clip = source ? source->Clip() : nullptr;
    if (!clip) return End();
    _soundClipLength = clip->Length();
    _beginPlayTime = engine::Runtime::Current().GameTime();
    source->Play();
}

void OVAudioSource::OnUpdate() {
    auto* source = _source.TryGet();
    if (!source) return;
    if (source->Clip()) {
        const bool running = engine::Runtime::Current().GameTime() - _beginPlayTime < _soundClipLength;
        const bool stoppedLoop = source->Loop() && !_isPoolObj && !source->IsPlaying() && !source->IsPaused();
        if ((running || source->Loop()) && !stoppedLoop) return;
    }
    End();
}

void OVAudioSource::End() {
    if (_isPoolObj)
        StopAudio(true);
    else
        Destroy(true);
}

void OVAudioSource::StopAudio(bool notify) {
    if (auto* source = _source.TryGet()) source->Stop();
    if (notify && _endCallback) {
        auto callback = std::move(_endCallback);
        _endCallback = nullptr;
        callback(*this);
    }
}

void OVAudioSource::Destroy(bool notify) {
    StopAudio(notify);
    _source = {};
    engine::Runtime::Current().Destroy(&Owner());
}

void OVAudioSource::SetAudioVolume(float value) {
    if (auto* source = _source.TryGet()) source->SetVolume(value);
}

void OVAudioSource::SetMuteFlag(bool flag) {
    if (auto* source = _source.TryGet()) source->SetMute(flag);
}

bool OVAudioSource::isPlayIng() const {
    const auto* source = _source.TryGet();
    return source && source->IsPlaying();
}

}  // namespace host
