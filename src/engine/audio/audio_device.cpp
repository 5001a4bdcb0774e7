/*
 * Plays clips through OpenAL with a fixed pool of voices, on the speakers or on a loopback device
 * that renders on request. A source takes a voice with Acquire, starts it with a clip and a mix,
 * and gives it back through Release; a voice is known by its index in the pool. Each frame's
 * drawing stage runs Update, which frees the voices of vanished or finished sources and refreshes
 * the mix of spatial ones. Clip samples are uploaded on first play and kept by clip id until
 * ForgetClip. With no backend the pool is empty, so Acquire finds nothing.
 */
#include "engine/audio/audio_device.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace engine {
namespace {

// Does not own the device. The one constructed last is current, until its destructor clears this.
AudioDevice* current = nullptr;

}  // namespace

// Owns the OpenAL handles and releases them in the order the library needs: the context stops
// being current, then is destroyed, and only then is the device closed.
struct AudioDevice::Backend {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;  // loopback only

    ~Backend() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

AudioDevice::AudioDevice(Runtime& runtime, AudioDeviceOptions chosen) : options(chosen) {
    if (options.voices < 0) throw base::ArgumentError("a sound device needs 0 or more voices");
    // OpenAL is asked for at least one source even when no voices are wanted; the pool itself
    // still stays empty.
    const ALCint sources = options.voices > 0 ? options.voices : 1;
    if (options.output == AudioOutput::Loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            throw base::Error("the sound library has no loopback device");
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        // Stored in the member before the checks, so a throw below still closes whatever has been
        // opened.
        backend = std::make_unique<Backend>();
        backend->render =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        backend->device = open ? open(nullptr) : nullptr;
        if (!backend->device || !supported || !backend->render ||
            !supported(backend->device, options.loopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
            throw base::Error("the loopback device cannot render " + std::to_string(options.loopbackRate) +
                              " Hz stereo");
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     options.loopbackRate,
                                     ALC_MONO_SOURCES,
                                     sources,
                                     ALC_STEREO_SOURCES,
                                     sources,
                                     0};
        backend->context = alcCreateContext(backend->device, attributes);
        if (!backend->context) throw base::Error("the loopback device refused a context");
    } else if (options.output == AudioOutput::Speakers) {
        // Kept local until a context exists, so a half-opened device is closed again and `backend`
        // stays null. Unlike loopback, this path goes on without sound instead of throwing.
        auto opened = std::make_unique<Backend>();
        opened->device = alcOpenDevice(nullptr);
        const ALCint attributes[] = {ALC_MONO_SOURCES, sources, ALC_STEREO_SOURCES, sources, 0};
        if (opened->device) opened->context = alcCreateContext(opened->device, attributes);
        if (opened->context)
            backend = std::move(opened);
        else
            base::log::Warning("no sound device could be opened; sounds play silently");
    }
    if (backend) {
        alcMakeContextCurrent(backend->context);
        // Sources fade by our own distance rule (DistanceGain); OpenAL only pans them.
        alDistanceModel(AL_NONE);
        // Clears an older error, so that the first check in the loop judges only its own call.
        alGetError();
        for (std::int32_t i = 0; i < options.voices; ++i) {
            ALuint name = 0;
            alGenSources(1, &name);
            if (alGetError() != AL_NO_ERROR) break;
            // Positions are then read relative to the listener, which is what the pan in VoiceMix
            // gives.
            alSourcei(name, AL_SOURCE_RELATIVE, AL_TRUE);
            voices.push_back({.name = name});
        }
        if (static_cast<std::int32_t>(voices.size()) < options.voices)
            base::log::Warning("the sound device gave {} of {} voices", voices.size(), options.voices);
    }
    current = this;
    // The hook captures nothing and looks `current` up on each frame, so it does nothing once the
    // device is gone.
    runtime.AddFrameHook(FrameStage::Drawing, [] {
        if (current) current->Update();
    });
}

AudioDevice::~AudioDevice() {
    // Sources are told first that their voice is gone. The context must then be current for the
    // deletions, and voices go before buffers, because OpenAL keeps a buffer that is still
    // attached to a source.
    for (auto& voice : voices) Detach(voice);
    if (backend) {
        alcMakeContextCurrent(backend->context);
        for (auto& voice : voices) alDeleteSources(1, &voice.name);
        for (auto& [clip, name] : buffers) alDeleteBuffers(1, &name);
    }
    buffers.clear();
    backend.reset();
    if (current == this) current = nullptr;
}

AudioDevice* AudioDevice::Current() {
    return current;
}

std::int32_t AudioDevice::VoicesInUse() const {
    std::int32_t count = 0;
    for (const auto& voice : voices) count += voice.busy ? 1 : 0;
    return count;
}

std::vector<float> AudioDevice::Render(std::int32_t frames) {
    if (!backend || !backend->render)
        throw base::ArgumentError("only a loopback sound device renders on request");
    if (frames < 0) throw base::ArgumentError("a negative number of frames to render");
    // Two floats a frame, left and right interleaved: 512 frames give 1024 values. The negative
    // check comes first because the cast would turn -1 into a huge size.
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    backend->render(backend->device, samples.data(), frames);
    return samples;
}

void AudioDevice::Update() {
    for (auto& voice : voices) {
        if (!voice.busy) continue;
        auto* source = voice.owner.TryGet();
        if (!source) {
            Detach(voice);
        } else if (!source->IsPlaying() && !source->IsPaused()) {
            // It ran out: settle it so that its state reads stopped from now on.
            source->Stop();
        } else if (source->SpatialBlend() > 0) {
            // The voice's distance from the start of the pool is its index, so the third voice
            // gives 2.
            Apply(static_cast<std::int32_t>(&voice - voices.data()), source->Mix());
        }
    }
}

// Takes the first free voice, or returns -1 when all are busy. The caller must keep the index, as
// nothing is written to the source here.
std::int32_t AudioDevice::Acquire(AudioSource& source) {
    for (auto& voice : voices) {
        if (voice.busy) continue;
        voice.busy = true;
        voice.owner = source;
        return static_cast<std::int32_t>(&voice - voices.data());
    }
    return -1;
}

// Ignores an index out of range, so a source without a voice may pass its -1. Taking the buffer
// off lets ForgetClip delete it later.
void AudioDevice::Release(std::int32_t voice) {
    if (voice < 0 || voice >= VoiceCount()) return;
    auto& released = voices[static_cast<std::size_t>(voice)];
    alSourceStop(released.name);
    alSourcei(released.name, AL_BUFFER, 0);
    released.busy = false;
    released.owner = {};
}

// Resets the source's index before freeing the voice, so that it cannot go on steering a voice
// that another source takes next.
void AudioDevice::Detach(Voice& voice) {
    if (!voice.busy) return;
    if (auto* source = voice.owner.TryGet()) source->voice = -1;
    Release(static_cast<std::int32_t>(&voice - voices.data()));
}

std::uint32_t AudioDevice::BufferOf(const AudioClip& clip) {
    if (const auto found = buffers.find(clip.Id()); found != buffers.end()) return found->second;
    ALuint name = 0;
    alGetError();
    alGenBuffers(1, &name);
    const auto samples = clip.Samples();
    alBufferData(name, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), clip.Frequency());
    // Nothing has been cached yet, so a refused clip is uploaded afresh the next time it is
    // played.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        throw base::Error("clip " + clip.Name() + ": the sound device refused its samples");
    }
    buffers.emplace(clip.Id(), name);
    return name;
}

void AudioDevice::Start(std::int32_t voice, const AudioClip& clip, float offset, const VoiceMix& mix) {
    const auto name = voices.at(static_cast<std::size_t>(voice)).name;
    // OpenAL does not let the buffer of a playing or paused source be changed, so the voice stops
    // first. The offset follows the buffer because it is a position within it.
    alSourceStop(name);
    alSourcei(name, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    Apply(voice, mix);
    alSourcef(name, AL_SEC_OFFSET, offset);
    alSourcePlay(name);
}

// Unlike Release, this throws on a bad index: -1 becomes a huge unsigned number, which `at`
// rejects.
void AudioDevice::Apply(std::int32_t voice, const VoiceMix& mix) {
    const auto name = voices.at(static_cast<std::size_t>(voice)).name;
    alSourcef(name, AL_GAIN, mix.gain);
    alSourcef(name, AL_PITCH, mix.pitch);
    alSourcei(name, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
    // OpenAL's listener looks down -z; our pan has z ahead.
    alSource3f(name, AL_POSITION, mix.pan.x, mix.pan.y, -mix.pan.z);
}

void AudioDevice::Pause(std::int32_t voice) {
    alSourcePause(voices.at(static_cast<std::size_t>(voice)).name);
}

// Continues a paused voice where it stopped. On a voice that is already playing, the same OpenAL
// call starts the sound over.
void AudioDevice::Resume(std::int32_t voice) {
    alSourcePlay(voices.at(static_cast<std::size_t>(voice)).name);
}

void AudioDevice::Seek(std::int32_t voice, float offset) {
    alSourcef(voices.at(static_cast<std::size_t>(voice)).name, AL_SEC_OFFSET, offset);
}

void AudioDevice::ForgetClip(const AudioClip& clip) {
    const auto found = buffers.find(clip.Id());
    if (found == buffers.end()) return;
    for (auto& voice : voices) {
        ALint playing = 0;
        // OpenAL is asked which buffer the voice holds and the answer is compared with the clip's
        // own. Detach then takes it off, without which the deletion below would fail.
        alGetSourcei(voice.name, AL_BUFFER, &playing);
        if (voice.busy && static_cast<ALuint>(playing) == found->second) Detach(voice);
    }
    alDeleteBuffers(1, &found->second);
    buffers.erase(found);
}

}  // namespace engine
