#pragma once

#include "base/bytes.h"
#include "host/net/chat/byte_stream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

/// Big-endian numbers and length-prefixed UTF-8 texts over one in-memory stream, read and written
/// at one shared position. Failures as ByteStream's; a text too long for its prefix is an
/// ArgumentError and writes nothing, and a negative 16-bit prefix read back is a FormatError.
class NetStreamCoder {
public:
    /// Over the given bytes (fixed length), or an empty growable stream when none are given.
    explicit NetStreamCoder(std::optional<base::Bytes> buffer = std::nullopt);

    void WriteByte(std::uint8_t value);
    void WriteInt16(std::int16_t value);
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    /// One unsigned byte of UTF-8 length (at most 255), then the bytes.
    void WriteString8(std::string_view text);
    /// A signed 16-bit UTF-8 length (at most 32767), then the bytes.
    void WriteString16(std::string_view text);

    std::uint8_t ReadByte();
    std::int32_t ReadInt16();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    std::string ReadString8();
    std::string ReadString16();

    std::int64_t Seek(std::int64_t offset) { return stream.Seek(offset); }
    base::Bytes GetBuffer() const { return stream.Content(); }
    std::int64_t GetLength() const { return stream.Length(); }
    void Close() { stream.Close(); }

private:
    ByteStream stream;
};

}  // namespace host
