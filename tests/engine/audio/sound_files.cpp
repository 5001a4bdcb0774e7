/*
 * Generates sine tones, encodes them to sound files in memory and measures how loud rendered
 * samples are. Encoding goes through libsndfile's virtual I/O: the callbacks below stand in for a
 * disk file and share one Sink, passed to each of them as the user data pointer. The finished
 * bytes are moved out of that Sink once the encoder is closed.
 */
#include "sound_files.h"

#include "base/error.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace testing_support {
namespace {

// The growing file and its one position, which reads, writes and seeks all move.
struct Sink {
    base::Bytes bytes;
    sf_count_t at = 0;
};

sf_count_t Length(void* data) {
    return static_cast<sf_count_t>(static_cast<Sink*>(data)->bytes.size());
}
sf_count_t Seek(sf_count_t offset, int whence, void* data) {
    auto& sink = *static_cast<Sink*>(data);
    // SEEK_SET needs no branch, since the offset is then already absolute.
    if (whence == SEEK_CUR) offset += sink.at;
    if (whence == SEEK_END) offset += static_cast<sf_count_t>(sink.bytes.size());
    sink.at = offset;
    return sink.at;
}
sf_count_t Read(void* out, sf_count_t count, void* data) {
    auto& sink = *static_cast<Sink*>(data);
    const auto left = static_cast<sf_count_t>(sink.bytes.size()) - sink.at;
    // After a seek beyond the end, left is negative; the clamp turns that into a read of 0 bytes.
    const auto n = std::max<sf_count_t>(0, std::min(count, left));
    if (n > 0) std::memcpy(out, sink.bytes.data() + sink.at, static_cast<std::size_t>(n));
    sink.at += n;
    return n;
}
sf_count_t Write(const void* in, sf_count_t count, void* data) {
    auto& sink = *static_cast<Sink*>(data);
    const auto end = static_cast<std::size_t>(sink.at + count);
    // Grows only when the write passes the end, so the encoder can seek back and patch a header in
    // place: with 100 bytes held, 4 bytes written at 40 end at 44 and the size stays 100.
    if (sink.bytes.size() < end) sink.bytes.resize(end);
    std::memcpy(sink.bytes.data() + sink.at, in, static_cast<std::size_t>(count));
    sink.at += count;
    return count;
}
sf_count_t Tell(void* data) {
    return static_cast<Sink*>(data)->at;
}

}  // namespace

std::vector<std::int16_t> Tone(float hertz, float seconds, std::int32_t rate) {
    // The count is truncated to whole samples: 0.5 s at 22050 Hz gives 11025.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            8000 * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / rate));
    return samples;
}

base::Bytes EncodeSound(SoundFile kind, const std::vector<std::int16_t>& samples, std::int32_t rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = kind == SoundFile::Wav   ? SF_FORMAT_WAV | SF_FORMAT_PCM_16
                  : kind == SoundFile::Ogg ? SF_FORMAT_OGG | SF_FORMAT_VORBIS
                                           : SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    Sink sink;
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
    // No handle exists after a failed open, so the message is asked for with null.
    if (!file) throw base::Error(std::string("cannot encode: ") + sf_strerror(nullptr));
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing must come before the bytes are taken, because it writes out what the encoder still
    // holds and completes the header.
    sf_close(file);
    return std::move(sink.bytes);
}

float Loudness(const std::vector<float>& samples, int channel, int channels) {
    double sum = 0;
    std::size_t count = 0;
    // Steps over whole frames: channel 1 of 2 reads samples 1, 3, 5 and so on. If there are none,
    // the result is 0 rather than a division by zero.
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size();
         i += static_cast<std::size_t>(channels)) {
        sum += double(samples[i]) * samples[i];
        ++count;
    }
    return count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
}

}  // namespace testing_support
