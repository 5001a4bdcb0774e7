#pragma once

#include "base/vector.h"
#include "engine/scene/handle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
class Runtime;

/// Where the mixed sound goes.
enum class AudioOutput : std::uint8_t {
    /// The system's default sound device; when there is none, nothing (said once in the log).
    Speakers,
    /// No device at all (headless runs): sources keep their state and time by the clock, silently.
    None,
    /// A device that mixes only when asked (`Render`), so that a test can listen.
    Loopback,
};

struct AudioDeviceOptions {
    AudioOutput output = AudioOutput::Speakers;
    /// How many sounds can be heard at once. A source that plays while all are busy is refused a
    /// voice: it plays on silently by the clock, and its state and time are as if it were heard.
    std::int32_t voices = 32;
    /// Stereo frames a second that a loopback device renders.
    std::int32_t loopbackRate = 44100;
};

/// What a voice is told to do; made by its source.
struct VoiceMix {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    /// Where the sound is in the listener's frame (x to the right, y up, z ahead), for panning
    /// only; zero is straight ahead.
    base::Vector3 pan{};
};

/// The engine's sound output over OpenAL: the device, the clips' sample buffers and a fixed set
/// of voices lent to playing sources. One is current at a time, from construction to
/// destruction; each frame it takes voices back from sources that ended and moves the rest with
/// their objects and the listener. Main thread only.
class AudioDevice {
public:
    AudioDevice(Runtime& runtime, AudioDeviceOptions options = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The device made last and not yet destroyed, or nullptr.
    static AudioDevice* Current();

    std::int32_t VoiceCount() const { return static_cast<std::int32_t>(voices.size()); }
    std::int32_t VoicesInUse() const;
    /// Clips that hold a sample buffer on the device.
    std::size_t BufferCount() const { return buffers.size(); }

    /// Loopback only: mixes the next `frames` frames, interleaved left and right, in [-1, 1].
    /// Throws ArgumentError on another kind of device.
    std::vector<float> Render(std::int32_t frames);
    std::int32_t RenderRate() const { return options.loopbackRate; }

    /// Takes back ended sources' voices and refreshes the rest; the frame loop calls it.
    void Update();

    // Used by sources and clips.

    /// A free voice for the source, or -1 when every voice is busy or nothing is heard.
    std::int32_t Acquire(AudioSource& source);
    void Release(std::int32_t voice);
    /// Starts the clip on the voice `offset` seconds in.
    void Start(std::int32_t voice, const AudioClip& clip, float offset, const VoiceMix& mix);
    void Apply(std::int32_t voice, const VoiceMix& mix);
    void Pause(std::int32_t voice);
    void Resume(std::int32_t voice);
    void Seek(std::int32_t voice, float offset);
    /// Drops the clip's buffer, stopping the voices that play it.
    void ForgetClip(const AudioClip& clip);

private:
    struct Backend;
    struct Voice {
        std::uint32_t name = 0;  // the OpenAL source
        Handle<AudioSource> owner;
        bool busy = false;
    };
    std::uint32_t BufferOf(const AudioClip& clip);
    void Detach(Voice& voice);

    AudioDeviceOptions options;
    std::unique_ptr<Backend> backend;
    std::vector<Voice> voices;
    std::map<ObjectId, std::uint32_t> buffers;  // clip → OpenAL buffer
};

}  // namespace engine
