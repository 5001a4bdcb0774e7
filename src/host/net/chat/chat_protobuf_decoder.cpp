#include "host/net/chat/chat_protobuf_decoder.h"

#include "base/error.h"

#include <fmt/core.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace host {
namespace {

std::mutex& KeyLock() {
    static std::mutex lock;
    return lock;
}

std::string& KeySlot() {
    static std::string key;
    return key;
}

std::uint32_t Be32(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

std::uint64_t Be64(const std::uint8_t* at) {
    return (std::uint64_t{Be32(at)} << 32) | Be32(at + 4);
}

void PutBe(std::uint8_t* at, std::uint64_t value, int size) {
    for (int i = size - 1; i >= 0; --i, value >>= 8) at[i] = static_cast<std::uint8_t>(value);
}

// The length field, checked the moment its four bytes are there: a wrong one must not make us
// wait for, or reserve, bytes that never come.
std::int32_t CheckedLength(const std::uint8_t* at) {
    const auto length = static_cast<std::int32_t>(Be32(at));
    if (length < ChatProtobufDecoder::MinLength || length > ChatProtobufDecoder::MaxLength)
        throw base::FormatError(fmt::format("chat packet length {} is outside {} to {}", length,
                                            ChatProtobufDecoder::MinLength, ChatProtobufDecoder::MaxLength));
    return length;
}

void Require(std::size_t size, std::size_t offset, std::size_t count) {
    if (offset > size || size - offset < count)
        throw base::ArgumentError(
            fmt::format("{} bytes at offset {} do not fit a buffer of {} bytes", count, offset, size));
}

}  // namespace

void ChatProtobufDecoder::SetSocketKey(std::string key) {
    const std::lock_guard lock(KeyLock());
    KeySlot() = std::move(key);
}

std::string ChatProtobufDecoder::SocketKey() {
    const std::lock_guard lock(KeyLock());
    return KeySlot();
}

ChatProtobufDecoder::ChatProtobufDecoder(std::shared_ptr<ChatSequence> counters, Delivery deliver)
    : ChatProtobufDecoder(std::move(counters), std::move(deliver), SocketKey()) {}

ChatProtobufDecoder::ChatProtobufDecoder(std::shared_ptr<ChatSequence> counters, Delivery deliver,
                                         std::string_view socketKey)
    : counters(std::move(counters)), deliver(std::move(deliver)), cipher(base::AsBytes(socketKey)) {
    pending.reserve(INITTOTALRECVBUFFSIZE);
}

base::Bytes ChatProtobufDecoder::Enocde(base::ByteView data, std::int32_t msgID) {
    if (data.size() > static_cast<std::size_t>(MaxLength - MinLength))
        throw base::ArgumentError(
            fmt::format("a chat message of {} bytes exceeds the largest packet", data.size()));
    const auto size = data.size();
    const auto sequence = counters->AddSendSeqIndex();
    base::Bytes packet(size + HeaderSize);
    PutBe(packet.data(), size + MinLength, 4);
    PutBe(packet.data() + 4, static_cast<std::uint16_t>(msgID), 2);
    PutBe(packet.data() + 6, static_cast<std::uint32_t>(sequence), 4);
    auto check = crc32(0L, packet.data(), 10);
    if (size > 0) check = crc32(check, data.data(), static_cast<uInt>(size));
    PutBe(packet.data() + 12, check, 8);
    cipher.Apply(data, packet.data() + HeaderSize);
    return packet;
}

void ChatProtobufDecoder::Decode(base::ByteView recvBuffer, std::int32_t recvCount,
                                 std::int32_t connectionId) {
    if (recvCount <= 0) return;
    Require(recvBuffer.size(), 0, static_cast<std::size_t>(recvCount));
    const auto bytes = recvBuffer.first(static_cast<std::size_t>(recvCount));
    try {
        // Finish the held packet with just the bytes it lacks; the rest of the read is then
        // parsed where it lies, so a read costs the same whatever came before it.
        std::size_t offset = 0;
        while (!pending.empty() && offset < bytes.size()) {
            const auto want =
                pending.size() < 4
                    ? 4 - pending.size()
                    : 4 + static_cast<std::size_t>(CheckedLength(pending.data())) - pending.size();
            const auto take = std::min(want, bytes.size() - offset);
            pending.insert(pending.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                           bytes.begin() + static_cast<std::ptrdiff_t>(offset + take));
            offset += take;
            if (pending.size() < 4) break;
            const auto length = CheckedLength(pending.data());
            if (pending.size() == 4 + static_cast<std::size_t>(length)) {
                CheckPackRecvDataValid(pending.data(), length, connectionId);
                pending.clear();
            }
        }
        if (pending.empty()) {
            const auto rest = bytes.subspan(offset);
            const auto used = ParsePackRecvData(rest, connectionId);
            pending.assign(rest.begin() + static_cast<std::ptrdiff_t>(used), rest.end());
        }
    } catch (const base::FormatError&) {
        pending = {};
        throw;
    }
}

std::size_t ChatProtobufDecoder::ParsePackRecvData(base::ByteView bytes, std::int32_t connectionId) {
    std::size_t offset = 0;
    while (bytes.size() - offset >= 4) {
        const auto length = CheckedLength(bytes.data() + offset);
        const auto total = 4 + static_cast<std::size_t>(length);
        if (bytes.size() - offset < total) break;
        CheckPackRecvDataValid(bytes.data() + offset, length, connectionId);
        offset += total;
    }
    return offset;
}

void ChatProtobufDecoder::CheckPackRecvDataValid(const std::uint8_t* packet, std::int32_t length,
                                                 std::int32_t connectionId) {
    const auto size = static_cast<std::size_t>(length - MinLength);
    const auto type = static_cast<std::int16_t>((packet[4] << 8) | packet[5]);
    const auto expected = Be64(packet + 12);
    base::Bytes plain(size);
    cipher.Apply({packet + HeaderSize, size}, plain.data());
    // The check input is the first ten header bytes as they stand, then the plain payload.
    auto check = crc32(0L, packet, 10);
    if (size > 0) check = crc32(check, plain.data(), static_cast<uInt>(size));
    counters->AddRecvSeqIndex();
    if (expected == check) deliver(connectionId, type, std::move(plain));
}

std::int16_t ChatProtobufDecoder::ReadShort(base::ByteView buffer, std::size_t offset) {
    Require(buffer.size(), offset, 2);
    return static_cast<std::int16_t>((buffer[offset] << 8) | buffer[offset + 1]);
}

std::int32_t ChatProtobufDecoder::ReadInt(base::ByteView buffer, std::size_t offset) {
    Require(buffer.size(), offset, 4);
    return static_cast<std::int32_t>(Be32(buffer.data() + offset));
}

std::int64_t ChatProtobufDecoder::ReadLong(base::ByteView buffer, std::size_t offset) {
    Require(buffer.size(), offset, 8);
    return static_cast<std::int64_t>(Be64(buffer.data() + offset));
}

std::uint8_t ChatProtobufDecoder::ReadByte(base::ByteView buffer) {
    Require(buffer.size(), 0, 1);
    return buffer[0];
}

void ChatProtobufDecoder::WriteShort(std::span<std::uint8_t> buffer, std::size_t offset, std::int16_t value) {
    Require(buffer.size(), offset, 2);
    PutBe(buffer.data() + offset, static_cast<std::uint16_t>(value), 2);
}

void ChatProtobufDecoder::WriteInt(std::span<std::uint8_t> buffer, std::size_t offset, std::int32_t value) {
    Require(buffer.size(), offset, 4);
    PutBe(buffer.data() + offset, static_cast<std::uint32_t>(value), 4);
}

void ChatProtobufDecoder::WriteLong(std::span<std::uint8_t> buffer, std::size_t offset, std::int64_t value) {
    Require(buffer.size(), offset, 8);
    PutBe(buffer.data() + offset, static_cast<std::uint64_t>(value), 8);
}

void ChatProtobufDecoder::WriteByte(std::span<std::uint8_t> buffer, std::size_t offset, std::uint8_t value) {
    Require(buffer.size(), offset, 1);
    buffer[offset] = value;
}

void ChatProtobufDecoder::ArrayCopy(base::ByteView source, std::span<std::uint8_t> destination,
                                    std::size_t sourceOffset, std::size_t destinationOffset,
                                    std::size_t count) {
    Require(source.size(), sourceOffset, count);
    Require(destination.size(), destinationOffset, count);
    if (count > 0) std::memmove(destination.data() + destinationOffset, source.data() + sourceOffset, count);
}

}  // namespace host
