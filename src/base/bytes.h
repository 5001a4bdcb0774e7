/*
 * Gives text and raw bytes a common currency: AsBytes and AsText reinterpret the same memory
 * without copying, so their views last only as long as the source does, while ToBytes makes a copy
 * the caller owns.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(std::string_view text) {
    const auto view = AsBytes(text);
    return {view.begin(), view.end()};
}

std::string ToHex(ByteView bytes);
Bytes FromHex(std::string_view hex);  // Throws FormatError on odd length or a non-hex digit.

}  // namespace base
