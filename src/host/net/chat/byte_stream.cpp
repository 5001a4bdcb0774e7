/*
 * Reads and writes bytes in memory at one shared position, which both operations move forward.
 * Closing only sets a flag, which the other operations check before touching anything. A failed
 * read or write leaves the position and the bytes as they were.
 */
#include "host/net/chat/byte_stream.h"

#include "base/error.h"

#include <fmt/core.h>

#include <algorithm>

namespace host {

ByteStream::ByteStream(base::Bytes fixed) : bytes(std::move(fixed)), growable(false) {}

void ByteStream::CheckOpen() const {
    if (closed) throw base::DestroyedError("the byte stream is closed");
}

base::ByteView ByteStream::Read(std::size_t count) {
    CheckOpen();
    // The position is tested first because Seek may have put it past the end, where the unsigned
    // subtraction would wrap round. Comparing with what is left also avoids overflow in position +
    // count.
    if (position > bytes.size() || bytes.size() - position < count)
        throw base::FormatError(fmt::format("reading {} bytes at {} runs past the stream's {} bytes", count,
                                            position, bytes.size()));
    // The view points into the stream's own buffer, so use it before a later write makes the
    // buffer grow.
    const base::ByteView view(bytes.data() + position, count);
    position += count;
    return view;
}

void ByteStream::Write(base::ByteView data) {
    CheckOpen();
    const auto end = position + data.size();
    if (end > bytes.size()) {
        if (!growable)
            throw base::ArgumentError(fmt::format("writing {} bytes at {} runs past the fixed {} bytes",
                                                  data.size(), position, bytes.size()));
        bytes.resize(end);
    }
    std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(position));
    position = end;
}

std::int64_t ByteStream::Seek(std::int64_t offset) {
    CheckOpen();
    if (offset < 0) throw base::ArgumentError(fmt::format("cannot seek to {}", offset));
    position = static_cast<std::size_t>(offset);
    return offset;
}

std::int64_t ByteStream::Position() const {
    CheckOpen();
    return static_cast<std::int64_t>(position);
}

std::int64_t ByteStream::Length() const {
    CheckOpen();
    return static_cast<std::int64_t>(bytes.size());
}

base::Bytes ByteStream::Content() const {
    CheckOpen();
    return bytes;
}

}  // namespace host
