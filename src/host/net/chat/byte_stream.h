#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <optional>

namespace host {

/// An in-memory byte stream with one position, either over fixed bytes or growable. Reads past
/// the end throw FormatError (a truncated message) before anything is allocated for them; a write
/// past the end of fixed bytes throws ArgumentError; any use after Close throws DestroyedError.
class ByteStream {
public:
    ByteStream() = default;
    explicit ByteStream(base::Bytes fixed);

    base::ByteView Read(std::size_t count);
    void Write(base::ByteView bytes);
    /// Moves to `offset` from the start (beyond the end is allowed; reading there fails).
    std::int64_t Seek(std::int64_t offset);
    std::int64_t Position() const;
    std::int64_t Length() const;
    base::Bytes Content() const;
    void Close() { closed = true; }

private:
    void CheckOpen() const;

    base::Bytes bytes;
    std::size_t position = 0;
    bool growable = true;
    bool closed = false;
};

}  // namespace host
