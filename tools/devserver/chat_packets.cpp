/*
 * Turns chat messages into framed, enciphered packets and recovers them from a byte stream. Encode
 * fills in a header and appends the ciphertext; Append collects received bytes in pending, and
 * Next takes the first verified message from its front. Both directions share Check and Rc4, which
 * deciphers as well as enciphers because the cipher is its own inverse. Apart from the key they
 * have no state in common, so sending and receiving may be interleaved freely.
 */
#include "chat_packets.h"

#include "base/digest.h"
#include "base/error.h"

#include <fmt/core.h>

#include <array>
#include <utility>

namespace devserver {

namespace {

constexpr std::size_t HeaderSize = 20;
// The length field does not count its own 4 bytes, so an empty payload still gives the other 16
// bytes of the header.
constexpr std::int64_t MinLength = 16;
constexpr std::int64_t MaxLength = std::int64_t{16} * 1024 * 1024;
constexpr std::int32_t MaxSequence = 10000;

void Put(base::Bytes& to, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) to[at + i] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
}

std::uint64_t Get(base::ByteView from, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | from[at + i];
    return value;
}

// The check covers the length, type and sequence fields as sent, then the plain payload.
std::uint32_t Check(base::ByteView header, base::ByteView plain) {
    base::Bytes input(header.begin(), header.begin() + 10);
    input.insert(input.end(), plain.begin(), plain.end());
    return base::Crc32(input);
}

}  // namespace

ChatPackets::ChatPackets(std::string_view socketKey) : key(socketKey) {
    if (key.empty()) throw base::ArgumentError("the socket key is empty");
}

base::Bytes ChatPackets::Rc4(base::ByteView input) const {
    std::array<std::uint8_t, 256> box{};
    for (int i = 0; i < 256; ++i) box[i] = static_cast<std::uint8_t>(i);
    for (std::size_t i = 0, j = 0; i < 256; ++i) {
        // The modulo needs a key of at least one byte, which the constructor ensures.
        j = (j + box[i] + static_cast<std::uint8_t>(key[i % key.size()])) & 0xFF;
        std::swap(box[i], box[j]);
    }
    base::Bytes out(input.size());
    std::size_t i = 0, j = 0;
    for (std::size_t n = 0; n < input.size(); ++n) {
        i = (i + 1) & 0xFF;
        j = (j + box[i]) & 0xFF;
        std::swap(box[i], box[j]);
        out[n] = input[n] ^ box[(box[i] + box[j]) & 0xFF];
    }
    return out;
}

base::Bytes ChatPackets::Encode(const ChatMessage& message) {
    if (message.payload.size() > MaxLength - MinLength)
        throw base::ArgumentError("the message is larger than a packet can carry");
    // The first packet takes 0 to 1; later 9999 gives 10000, and 10000 gives 1 again.
    sequence = sequence % MaxSequence + 1;
    base::Bytes packet(HeaderSize);
    Put(packet, 0, message.payload.size() + MinLength, 4);
    Put(packet, 4, static_cast<std::uint16_t>(message.type), 2);
    Put(packet, 6, static_cast<std::uint32_t>(sequence), 4);
    // Check reads the first ten bytes of packet, so the three fields above must already be
    // written.
    Put(packet, 12, Check(packet, message.payload), 8);
    const auto cipher = Rc4(message.payload);
    packet.insert(packet.end(), cipher.begin(), cipher.end());
    return packet;
}

void ChatPackets::Append(base::ByteView bytes) {
    pending.insert(pending.end(), bytes.begin(), bytes.end());
}

std::optional<ChatMessage> ChatPackets::Next() {
    std::size_t used = 0;
    std::optional<ChatMessage> found;
    while (!found && pending.size() - used >= HeaderSize) {
        const base::ByteView header(pending.data() + used, HeaderSize);
        // Read as signed, a length of 0xFFFFFFFF becomes -1 and fails the lower bound.
        const auto length = static_cast<std::int32_t>(Get(header, 0, 4));
        if (length < MinLength || length > MaxLength) {
            pending.clear();
            throw base::FormatError(fmt::format("a chat packet of impossible length {}", length));
        }
        const auto size = static_cast<std::size_t>(length) + 4;
        // A length of 21 means 25 bytes in all, 5 of them payload; until they have all arrived the
        // packet stays in pending.
        if (pending.size() - used < size) break;
        const auto plain = Rc4(base::ByteView(pending.data() + used + HeaderSize, size - HeaderSize));
        if (Get(header, 12, 8) == Check(header, plain))
            found = ChatMessage{static_cast<std::int16_t>(Get(header, 4, 2)), plain};
        // Advances even when the check failed, so the loop goes on to the packet behind a damaged
        // one.
        used += size;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
    return found;
}

}  // namespace devserver
