#include "bindings/engine/engine_bindings.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using namespace engine;

AudioClip* GetClip(AudioSource& source) {
    return source.Clip();
}
void SetClip(AudioSource& source, AudioClip* clip) {
    source.SetClip(clip);
}
float ClipLength(AudioClip& clip) {
    return clip.Length();
}
std::int32_t ClipChannels(AudioClip& clip) {
    return clip.Channels();
}
std::int32_t ClipFrequency(AudioClip& clip) {
    return clip.Frequency();
}
std::int64_t ClipSamples(AudioClip& clip) {
    return clip.FrameCount();
}

}  // namespace

void BindAudioSources(lua::Namespace& engine) {
    host::RegisterEngineClass<AudioClip>();
    host::RegisterEngineClass<AudioSource>();
    host::RegisterEngineClass<AudioListener>();
    engine.Class<AudioClip>("AudioClip")
        .Property<&ClipLength>("length")
        .Property<&ClipChannels>("channels")
        .Property<&ClipFrequency>("frequency")
        .Property<&ClipSamples>("samples");
    engine.Class<AudioSource, Component>("AudioSource")
        .Property<&GetClip, &SetClip>("clip")
        .Property<&AudioSource::Volume, &AudioSource::SetVolume>("volume")
        .Property<&AudioSource::Pitch, &AudioSource::SetPitch>("pitch")
        .Property<&AudioSource::Loop, &AudioSource::SetLoop>("loop")
        .Property<&AudioSource::Mute, &AudioSource::SetMute>("mute")
        .Property<&AudioSource::Time, &AudioSource::SetTime>("time")
        .Property<&AudioSource::MinDistance, &AudioSource::SetMinDistance>("minDistance")
        .Property<&AudioSource::MaxDistance, &AudioSource::SetMaxDistance>("maxDistance")
        .Property<&AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend>("spatialBlend")
        .Property<&AudioSource::IsPlaying>("isPlaying")
        .Method<&AudioSource::Play>("Play")
        .Method<&AudioSource::Stop>("Stop")
        .Method<&AudioSource::Pause>("Pause")
        .Method<&AudioSource::UnPause>("UnPause");
    engine.Class<AudioListener, Component>("AudioListener");
}

}  // namespace bindings
