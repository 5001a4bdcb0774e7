#pragma once

#include "base/bytes.h"
#include "host/net/chat/byte_stream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

/// A writer or a reader of numbers, texts and byte blocks over an in-memory stream: big-endian,
/// except WriteLong/ReadLong, which are little-endian. Made over data it reads; made without it
/// writes. Failures: a write in read mode (or a read in write mode) is an Error; a text or a
/// block too long for its length prefix is an ArgumentError and writes nothing; reads past the
/// end and a negative block count are FormatError; anything after Close is a DestroyedError.
class CodeByteBuffer {
public:
    CodeByteBuffer();
    explicit CodeByteBuffer(std::optional<base::Bytes> data);

    void WriteByte(std::uint8_t value);
    void WriteShort(std::uint16_t value);
    void WriteInt(std::int32_t value);
    void WriteLong(std::int64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    /// A 16-bit unsigned UTF-8 length (at most 65535), then the bytes.
    void WriteString(std::string_view text);
    /// A 32-bit count, then the bytes.
    void WriteBytes(base::ByteView bytes);
    void WritePureBytes(base::ByteView bytes);

    std::uint8_t ReadByte();
    std::uint16_t ReadShort();
    std::int32_t ReadInt();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();
    base::Bytes ReadBytes();
    /// Throws ArgumentError for a negative length.
    base::Bytes ReadPureBytes(std::int32_t len);

    /// A copy of everything written.
    base::Bytes ToBytes() const;
    void Flush() {}
    void Close();

private:
    ByteStream& Writer();
    ByteStream& Reader();

    std::optional<ByteStream> stream;
    bool reading = false;
};

}  // namespace host
