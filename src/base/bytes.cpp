/*
 * Turns bytes into lower-case hex text, two digits a byte with the high half first, and reads such
 * text back in either case.
 */
#include "base/bytes.h"

#include "base/error.h"

namespace base {

std::string ToHex(ByteView bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const auto byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 15]);
    }
    return text;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Lies outside 0 to 15, so FromHex can tell a bad character from a digit.
    return -1;
}

Bytes FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) throw FormatError("hex text has an odd length");
    Bytes bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) throw FormatError("hex text holds a non-hex digit");
        // "4f" gives 4 * 16 + 15 = 79. Empty text yields no bytes.
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}

}  // namespace base
