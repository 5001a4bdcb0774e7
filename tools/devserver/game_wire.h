#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace devserver {

/// The game server's side of the request format: the payload cipher and the two signatures it
/// recomputes. The server is written apart from the client on purpose, so that a fault in either
/// shows up as a refused request rather than passing unseen. Stateless; any thread.

/// Base64 of the bytes XORed with the 16-byte payload key.
std::string EncipherPayload(base::ByteView plain, std::string_view payloadKey);
/// The reverse; the trailing "=" may be missing. Throws base::FormatError for text that is not
/// Base64.
base::Bytes DecipherPayload(std::string_view text, std::string_view payloadKey);

/// Base64 of MD5(Base64(SHA-256(body)) || proof || decimal time): 24 characters.
std::string LoginSign(base::ByteView body, base::ByteView loginProof, std::int64_t time);
/// Base64 of MD5(decimal offset || token || body || decimal (offset + addend)), the sum wrapping
/// at 64 bits: 24 characters.
std::string MessageSign(base::ByteView body, std::int64_t offset, std::string_view token,
                        std::int64_t addend);

/// Whether two signatures are equal, in a time that does not depend on where they differ.
bool SameSignature(std::string_view a, std::string_view b);

}  // namespace devserver
