#pragma once

#include "base/bytes.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A sound asset: the whole clip decoded to 16-bit interleaved samples, mono or stereo. The sound
/// device makes its own copy the first time the clip plays and drops it when the clip goes.
class AudioClip : public Object {
public:
    REELHOST_OBJECT(AudioClip, Object)

    /// Throws ArgumentError for no channels, more than two, a rate outside 1 Hz to 384 kHz, or a
    /// sample count that is not a whole number of frames.
    AudioClip(std::string name, std::vector<std::int16_t> samples, std::int32_t channels,
              std::int32_t frequency);
    ~AudioClip() override;

    /// Decodes WAV, Ogg Vorbis, MP3 (and whatever else the decoder knows) into a new clip.
    /// Throws FormatError, naming `name`, for bytes that are none of them or are damaged, and for
    /// clips of more than two channels or over an hour.
    static AudioClip* Decode(const std::string& name, base::ByteView bytes);

    std::int32_t Channels() const { return channels; }
    /// Sample frames a second.
    std::int32_t Frequency() const { return frequency; }
    /// Sample frames (one sample of each channel).
    std::int64_t FrameCount() const { return static_cast<std::int64_t>(samples.size()) / channels; }
    /// Seconds.
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(frequency); }
    std::span<const std::int16_t> Samples() const { return samples; }

private:
    std::vector<std::int16_t> samples;
    std::int32_t channels;
    std::int32_t frequency;
};

}  // namespace engine
