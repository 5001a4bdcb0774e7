#include "engine/content/compression.h"

#include "base/error.h"

#include <fmt/core.h>
#include <zlib.h>

#include <limits>

namespace engine::compression {

base::Bytes Deflate(base::ByteView plain) {
    if (plain.size() > std::numeric_limits<uLong>::max() / 2)
        throw base::ArgumentError("asset too large to compress");
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    base::Bytes stored(size);
    const int result =
        compress2(stored.data(), &size, plain.data(), static_cast<uLong>(plain.size()), Z_BEST_COMPRESSION);
    if (result != Z_OK) throw base::Error(fmt::format("zlib compression failed ({})", result));
    stored.resize(size);
    return stored;
}

base::Bytes Inflate(base::ByteView stored, std::size_t plainSize, std::string_view what) {
    if (stored.size() >= std::numeric_limits<uInt>::max() || plainSize >= std::numeric_limits<uInt>::max()) {
        throw base::ArgumentError(fmt::format("{} is too large to decode in one go", what));
    }
    // One byte beyond the declared size tells "inflates to more" apart from "exactly right".
    base::Bytes plain(plainSize + 1);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw base::Error("zlib cannot start decoding");
    stream.next_in = const_cast<Bytef*>(stored.data());
    stream.avail_in = static_cast<uInt>(stored.size());
    stream.next_out = plain.data();
    stream.avail_out = static_cast<uInt>(plain.size());
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    const std::size_t leftover = stream.avail_in;
    const std::string message = stream.msg ? stream.msg : "";
    inflateEnd(&stream);

    if (produced > plainSize)
        throw base::FormatError(
            fmt::format("{} inflates to more than its declared {} bytes", what, plainSize));
    if (result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_STREAM_ERROR) {
        throw base::FormatError(
            fmt::format("{} is damaged ({})", what, message.empty() ? "bad stream" : message));
    }
    if (result != Z_STREAM_END) throw base::FormatError(fmt::format("{} ends early", what));
    if (produced != plainSize) {
        throw base::FormatError(
            fmt::format("{} inflates to {} bytes, not its declared {}", what, produced, plainSize));
    }
    if (leftover != 0) throw base::FormatError(fmt::format("{} has bytes after its end", what));
    plain.resize(plainSize);
    return plain;
}

}  // namespace engine::compression
