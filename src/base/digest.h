#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <string>

namespace base {

/// MD5 of the bytes as 32 lower-case hexadecimal digits, the form content manifests carry.
std::string Md5Hex(ByteView bytes);

/// SHA-256 of the bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(ByteView bytes);

/// CRC-32 (the polynomial of zip and PNG) of the bytes.
std::uint32_t Crc32(ByteView bytes);

}  // namespace base
