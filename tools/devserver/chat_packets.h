#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

/// One chat message: its message id and its plain protobuf bytes.
struct ChatMessage {
    std::int32_t type = 0;
    base::Bytes payload;
};

/// The chat server's side of the packet format: a 20-byte big-endian header (length = payload +
/// 16, message type, sequence number, two zero bytes, CRC-32 of the first ten header bytes and
/// the plain payload in a 64-bit field) and the payload in RC4 under the socket key, restarted for
/// every packet. Written apart from the client's codec on purpose. Not thread-safe.
class ChatPackets {
public:
    /// Throws base::ArgumentError for an empty key.
    explicit ChatPackets(std::string_view socketKey);

    /// One whole packet carrying the message under the next sequence number (1 to 10000, then 1).
    base::Bytes Encode(const ChatMessage& message);

    /// Takes the next bytes of the stream, however it was cut.
    void Append(base::ByteView bytes);
    /// The next whole packet whose check holds, or nothing until more bytes arrive. A packet that
    /// fails its check is skipped. Throws base::FormatError for a length below 16 or above 16 MiB:
    /// the stream cannot be followed after that.
    std::optional<ChatMessage> Next();

private:
    base::Bytes Rc4(base::ByteView input) const;

    std::string key;
    std::int32_t sequence = 0;
    base::Bytes pending;
};

}  // namespace devserver
