#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <vector>

namespace testing_support {

/// File kinds the encoder below writes.
enum class SoundFile { Wav, Ogg, Mp3 };

/// A sine tone of the given pitch and length, mono 16-bit, at a quarter of full scale.
std::vector<std::int16_t> Tone(float hertz, float seconds, std::int32_t rate);

/// The samples as a whole file of that kind, as a game's content would carry it.
base::Bytes EncodeSound(SoundFile kind, const std::vector<std::int16_t>& samples, std::int32_t rate);

/// Root mean square of interleaved samples, channel `channel` of `channels`.
float Loudness(const std::vector<float>& samples, int channel = 0, int channels = 2);

}  // namespace testing_support
