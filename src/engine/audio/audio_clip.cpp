/*
 * Turns the bytes of a sound file into an AudioClip of 16-bit samples. Decode wraps the bytes in a
 * MemoryFile, which libsndfile reads through the callbacks below, then pulls blocks of frames
 * until none are left. The constructor checks channels, rate and sample count again, so clips
 * built straight from samples obey the same limits on channels and rate.
 */
#include "engine/audio/audio_clip.h"

#include "base/error.h"
#include "engine/audio/audio_device.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Longer clips would be streamed, not decoded whole; an hour bounds what a damaged header can ask for.
constexpr std::int64_t MaxSeconds = 3600;

/// libsndfile reads through these from a block of memory.
struct MemoryFile {
    // A view, not a copy: the caller's bytes must stay in place until the sound is closed.
    base::ByteView bytes;
    sf_count_t at = 0;
};

sf_count_t FileLength(void* data) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(data)->bytes.size());
}
// A target outside the file returns -1 and leaves the position alone. Landing exactly on the end
// is allowed: with 100 bytes, offset 0 from SEEK_END gives 100.
sf_count_t Seek(sf_count_t offset, int whence, void* data) {
    auto& file = *static_cast<MemoryFile*>(data);
    const auto size = static_cast<sf_count_t>(file.bytes.size());
    sf_count_t to = offset;
    if (whence == SEEK_CUR) to = file.at + offset;
    if (whence == SEEK_END) to = size + offset;
    if (to < 0 || to > size) return -1;
    file.at = to;
    return file.at;
}
// Hands out no more than what is left: at byte 90 of 100, a request for 20 copies 10, and the next
// one returns 0, which means end of file.
sf_count_t Read(void* out, sf_count_t count, void* data) {
    auto& file = *static_cast<MemoryFile*>(data);
    const auto left = static_cast<sf_count_t>(file.bytes.size()) - file.at;
    const auto n = std::clamp<sf_count_t>(count, 0, left);
    if (n > 0) std::memcpy(out, file.bytes.data() + file.at, static_cast<std::size_t>(n));
    file.at += n;
    return n;
}
// Fills the slot in the callback table; the file is opened for reading only.
sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t Tell(void* data) {
    return static_cast<MemoryFile*>(data)->at;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, std::int32_t channels,
                     std::int32_t frequency)
    : Object(std::move(name)), samples(std::move(samples)), channels(channels), frequency(frequency) {
    if (channels < 1 || channels > 2)
        throw base::ArgumentError("clip " + Name() + ": " + std::to_string(channels) +
                                  " channels; only mono and stereo play");
    if (frequency < 1 || frequency > 384000)
        throw base::ArgumentError("clip " + Name() + ": a rate of " + std::to_string(frequency) + " Hz");
    // The parameter of the same name has been moved from, so `this->` is needed to reach the
    // member. The channel check above has already ruled out a division by zero.
    if (this->samples.size() % static_cast<std::size_t>(channels) != 0)
        throw base::ArgumentError("clip " + Name() + ": samples are not a whole number of frames");
}

// The Object base is still whole at this point, so the device can look its buffer up by the clip's
// id.
AudioClip::~AudioClip() {
    if (auto* device = AudioDevice::Current()) device->ForgetClip(*this);
}

AudioClip* AudioClip::Decode(const std::string& name, base::ByteView bytes) {
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io{FileLength, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound) throw base::FormatError("clip " + name + ": not a sound file (" + sf_strerror(nullptr) + ")");
    // Closes the sound on every way out, including the throws below. It is declared after `file`
    // and `io`, so it runs while both still exist.
    struct Closer {
        SNDFILE* sound;
        ~Closer() { sf_close(sound); }
    } closer{sound};
    if (info.channels < 1 || info.channels > 2)
        throw base::FormatError("clip " + name + ": " + std::to_string(info.channels) +
                                " channels; only mono and stereo play");
    if (info.samplerate < 1 || info.samplerate > 384000 || info.frames < 0 ||
        info.frames > MaxSeconds * info.samplerate)
        throw base::FormatError("clip " + name + ": an impossible length or rate");

    // The frame count of compressed files is an estimate, so read until the decoder runs dry.
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    std::int16_t block[4096];
    // Counted in whole frames, so that a block never splits one: 4096 samples hold 2048 stereo
    // frames.
    const sf_count_t blockFrames = static_cast<sf_count_t>(std::size(block)) / info.channels;
    for (;;) {
        const auto got = sf_readf_short(sound, block, blockFrames);
        if (got <= 0) break;
        samples.insert(samples.end(), block, block + got * info.channels);
        if (static_cast<std::int64_t>(samples.size()) > MaxSeconds * info.samplerate * info.channels)
            throw base::FormatError("clip " + name + ": longer than an hour");
    }
    // The loop ends alike on the end of the sound and on a decoding error; only this check tells
    // them apart.
    if (sf_error(sound) != SF_ERR_NO_ERROR)
        throw base::FormatError("clip " + name + ": damaged (" + sf_strerror(sound) + ")");
    return ObjectTable::Create<AudioClip>(name, std::move(samples), info.channels, info.samplerate);
}

}  // namespace engine
