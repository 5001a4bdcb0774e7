/*
 * Packs typed values into a flat byte sequence, or unpacks one, over a single ByteStream. The
 * constructor fixes the direction, and the typed methods reach the stream through Writer or
 * Reader, which test for a closed buffer first and for the wrong direction second. The bytes carry
 * no field tags, so a reader has to ask for the same types in the same order as they were written.
 * ToBytes works in both directions until Close.
 */
#include "host/net/chat/code_byte_buffer.h"

#include "base/error.h"
#include "host/net/chat/big_endian.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <limits>

namespace host {

CodeByteBuffer::CodeByteBuffer() : stream(ByteStream()) {}

// An engaged optional selects reading even when its byte array is empty, and then the first read
// of a value fails. Without a value the result equals a default-constructed writer.
CodeByteBuffer::CodeByteBuffer(std::optional<base::Bytes> data) {
    if (data) {
        stream.emplace(std::move(*data));
        reading = true;
    } else {
        stream.emplace();
    }
}

ByteStream& CodeByteBuffer::Writer() {
    if (!stream) throw base::DestroyedError("CodeByteBuffer is closed");
    if (reading) throw base::Error("CodeByteBuffer was made to read, not to write");
    return *stream;
}

ByteStream& CodeByteBuffer::Reader() {
    if (!stream) throw base::DestroyedError("CodeByteBuffer is closed");
    if (!reading) throw base::Error("CodeByteBuffer was made to write, not to read");
    return *stream;
}

void CodeByteBuffer::WriteByte(std::uint8_t value) {
    Writer().Write({&value, 1});
}
void CodeByteBuffer::WriteShort(std::uint16_t value) {
    Writer().Write(big_endian::Bytes(value));
}
void CodeByteBuffer::WriteInt(std::int32_t value) {
    Writer().Write(big_endian::Bytes(value));
}
void CodeByteBuffer::WriteLong(std::int64_t value) {
    auto bytes = big_endian::Bytes(value);
    // The big-endian bytes are turned round here, so 1 goes out as 01 00 00 00 00 00 00 00;
    // ReadLong has to mirror this.
    std::reverse(bytes.begin(), bytes.end());
    Writer().Write(bytes);
}
void CodeByteBuffer::WriteFloat(float value) {
    Writer().Write(big_endian::Bytes(std::bit_cast<std::uint32_t>(value)));
}
void CodeByteBuffer::WriteDouble(double value) {
    Writer().Write(big_endian::Bytes(std::bit_cast<std::uint64_t>(value)));
}

void CodeByteBuffer::WriteString(std::string_view text) {
    // Checked before the prefix goes out: the cast would turn 65536 into a length of 0, and the
    // text would then be read as the fields that follow.
    if (text.size() > std::numeric_limits<std::uint16_t>::max())
        throw base::ArgumentError(
            fmt::format("WriteString: {} UTF-8 bytes do not fit a 16-bit length", text.size()));
    WriteShort(static_cast<std::uint16_t>(text.size()));
    Writer().Write(base::AsBytes(text));
}

void CodeByteBuffer::WriteBytes(base::ByteView bytes) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw base::ArgumentError(
            fmt::format("WriteBytes: {} bytes do not fit a 32-bit count", bytes.size()));
    WriteInt(static_cast<std::int32_t>(bytes.size()));
    Writer().Write(bytes);
}

// No count is written, so the reading side must know the length from elsewhere and pass it to
// ReadPureBytes.
void CodeByteBuffer::WritePureBytes(base::ByteView bytes) {
    Writer().Write(bytes);
}

std::uint8_t CodeByteBuffer::ReadByte() {
    return Reader().Read(1)[0];
}
std::uint16_t CodeByteBuffer::ReadShort() {
    return big_endian::Value<std::uint16_t>(Reader().Read(2));
}
std::int32_t CodeByteBuffer::ReadInt() {
    return big_endian::Value<std::int32_t>(Reader().Read(4));
}
std::int64_t CodeByteBuffer::ReadLong() {
    const auto view = Reader().Read(8);
    // A reversed copy, because the view shows the stream's bytes and Value expects the highest
    // byte first.
    base::Bytes bytes(view.rbegin(), view.rend());
    return big_endian::Value<std::int64_t>(bytes);
}
float CodeByteBuffer::ReadFloat() {
    return std::bit_cast<float>(big_endian::Value<std::uint32_t>(Reader().Read(4)));
}
double CodeByteBuffer::ReadDouble() {
    return std::bit_cast<double>(big_endian::Value<std::uint64_t>(Reader().Read(8)));
}

std::string CodeByteBuffer::ReadString() {
    const auto size = ReadShort();
    return std::string(base::AsText(Reader().Read(size)));
}

base::Bytes CodeByteBuffer::ReadBytes() {
    const auto count = ReadInt();
    // Must come before the cast, which would turn -1 into the largest size_t.
    if (count < 0) throw base::FormatError(fmt::format("ReadBytes: negative count {}", count));
    const auto view = Reader().Read(static_cast<std::size_t>(count));
    return {view.begin(), view.end()};
}

base::Bytes CodeByteBuffer::ReadPureBytes(std::int32_t len) {
    if (len < 0) throw base::ArgumentError(fmt::format("ReadPureBytes: negative length {}", len));
    const auto view = Reader().Read(static_cast<std::size_t>(len));
    return {view.begin(), view.end()};
}

base::Bytes CodeByteBuffer::ToBytes() const {
    if (!stream) throw base::DestroyedError("CodeByteBuffer is closed");
    return stream->Content();
}

void CodeByteBuffer::Close() {
    // The empty optional is the closed state that Writer, Reader and ToBytes test for; a second
    // Close changes nothing.
    stream.reset();
}

}  // namespace host
