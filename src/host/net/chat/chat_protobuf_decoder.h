#pragma once

#include "base/bytes.h"
#include "host/net/chat/chat_sequence.h"
#include "host/net/chat/rc4_util.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace host {

/// The chat packet codec. A packet is a 20-byte big-endian header (length = payload + 16, message
/// type, sequence number, two zero bytes, CRC-32 in a 64-bit field) and an RC4 payload; the check
/// covers the first ten header bytes and the plain payload.
///
/// Decode cuts a byte stream into packets however the reads split it: it keeps the unread tail
/// of each read for the next. One decoder serves one connection; Enocde and Decode may run on
/// different threads, but each of them on one thread at a time.
class ChatProtobufDecoder {
public:
    /// Hands a delivered message on: connection id, message type, plain protobuf bytes.
    using Delivery = std::function<void(std::int32_t, std::int32_t, base::Bytes)>;

    static constexpr std::int32_t HeaderSize = 20;
    /// Bounds of the length field. Below, no header fits; above, the stream is taken for garbage
    /// rather than waiting on (or allocating for) a packet no server sends.
    static constexpr std::int32_t MinLength = 16;
    static constexpr std::int32_t MaxLength = 16 * 1024 * 1024;
    /// The first size of the buffer that holds a packet's unread part between reads.
    static constexpr std::int32_t INITTOTALRECVBUFFSIZE = 2048;
    static constexpr std::int32_t INITSENDSIZE = 4096;
    static constexpr std::int32_t INITRECVSIZE = 4096;

    /// The deployment's socket key, which the chat server shares. The player sets it before
    /// start-up; decoders made later use it. Any thread.
    static void SetSocketKey(std::string key);
    static std::string SocketKey();

    /// Throws ArgumentError when no socket key is set (or `socketKey` is empty).
    ChatProtobufDecoder(std::shared_ptr<ChatSequence> counters, Delivery deliver);
    ChatProtobufDecoder(std::shared_ptr<ChatSequence> counters, Delivery deliver, std::string_view socketKey);

    /// One whole packet of the message's protobuf bytes; advances the send counter. Throws
    /// ArgumentError for a message beyond the largest packet.
    base::Bytes Enocde(base::ByteView data, std::int32_t msgID);

    /// Delivers, in order, every packet that the bytes so far complete; a packet that fails its
    /// check is dropped alone and the receive counter still advances. Throws FormatError for a
    /// length field out of its bounds: the stream cannot be followed after that, and the decoder
    /// forgets what it held. A count of 0 or less does nothing.
    void Decode(base::ByteView recvBuffer, std::int32_t recvCount, std::int32_t connectionId);

    /// Bytes held for a packet that has not arrived whole.
    std::size_t PendingCount() const { return pending.size(); }

    // Big-endian fields. Throw ArgumentError for an offset that leaves the buffer too short.
    static std::int16_t ReadShort(base::ByteView buffer, std::size_t offset);
    static std::int32_t ReadInt(base::ByteView buffer, std::size_t offset);
    static std::int64_t ReadLong(base::ByteView buffer, std::size_t offset);
    static std::uint8_t ReadByte(base::ByteView buffer);
    static void WriteShort(std::span<std::uint8_t> buffer, std::size_t offset, std::int16_t value);
    static void WriteInt(std::span<std::uint8_t> buffer, std::size_t offset, std::int32_t value);
    static void WriteLong(std::span<std::uint8_t> buffer, std::size_t offset, std::int64_t value);
    static void WriteByte(std::span<std::uint8_t> buffer, std::size_t offset, std::uint8_t value);
    static void ArrayCopy(base::ByteView source, std::span<std::uint8_t> destination,
                          std::size_t sourceOffset, std::size_t destinationOffset, std::size_t count);

private:
    /// Parses whole packets from the front of `bytes`; gives the count of bytes used.
    std::size_t ParsePackRecvData(base::ByteView bytes, std::int32_t connectionId);
    void CheckPackRecvDataValid(const std::uint8_t* packet, std::int32_t length, std::int32_t connectionId);

    std::shared_ptr<ChatSequence> counters;
    Delivery deliver;
    RC4Key cipher;
    base::Bytes pending;
};

}  // namespace host
