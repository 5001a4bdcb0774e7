/*
 * Writes and reads numbers and length-prefixed texts through one ByteStream, with no separate read
 * and write modes. Both directions move the same position, so reading back what was just written
 * needs a Seek first. The text methods build on the number methods for their prefixes, and their
 * limits follow from the prefix type.
 */
#include "host/net/chat/net_stream_coder.h"

#include "base/error.h"
#include "host/net/chat/big_endian.h"

#include <fmt/core.h>

namespace host {

NetStreamCoder::NetStreamCoder(std::optional<base::Bytes> buffer)
    : stream(buffer ? ByteStream(std::move(*buffer)) : ByteStream()) {}

void NetStreamCoder::WriteByte(std::uint8_t value) {
    stream.Write({&value, 1});
}
void NetStreamCoder::WriteInt16(std::int16_t value) {
    stream.Write(big_endian::Bytes(value));
}
void NetStreamCoder::WriteInt32(std::int32_t value) {
    stream.Write(big_endian::Bytes(value));
}
void NetStreamCoder::WriteInt64(std::int64_t value) {
    stream.Write(big_endian::Bytes(value));
}

void NetStreamCoder::WriteString8(std::string_view text) {
    if (text.size() > 255)
        throw base::ArgumentError(
            fmt::format("WriteString8: {} UTF-8 bytes do not fit a one-byte length", text.size()));
    WriteByte(static_cast<std::uint8_t>(text.size()));
    stream.Write(base::AsBytes(text));
}

void NetStreamCoder::WriteString16(std::string_view text) {
    // The limit is that of a signed prefix: 40000 would be cast to -25536, which ReadString16
    // refuses. Testing first keeps a lone prefix out of the stream.
    if (text.size() > 32767)
        throw base::ArgumentError(
            fmt::format("WriteString16: {} UTF-8 bytes do not fit a 16-bit length", text.size()));
    WriteInt16(static_cast<std::int16_t>(text.size()));
    stream.Write(base::AsBytes(text));
}

std::uint8_t NetStreamCoder::ReadByte() {
    return stream.Read(1)[0];
}
// Goes through int16_t before widening, so the sign survives: FF FE reads as -2, not 65534.
std::int32_t NetStreamCoder::ReadInt16() {
    return big_endian::Value<std::int16_t>(stream.Read(2));
}
std::int32_t NetStreamCoder::ReadInt32() {
    return big_endian::Value<std::int32_t>(stream.Read(4));
}
std::int64_t NetStreamCoder::ReadInt64() {
    return big_endian::Value<std::int64_t>(stream.Read(8));
}

std::string NetStreamCoder::ReadString8() {
    // The prefix is unsigned, 0 to 255, so no negative case arises as it does in ReadString16.
    const auto size = ReadByte();
    return std::string(base::AsText(stream.Read(size)));
}

std::string NetStreamCoder::ReadString16() {
    const auto size = ReadInt16();
    if (size < 0) throw base::FormatError(fmt::format("ReadString16: negative length {}", size));
    return std::string(base::AsText(stream.Read(static_cast<std::size_t>(size))));
}

}  // namespace host
