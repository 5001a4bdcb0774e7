// The text and colour helpers of Tools: decimal digits and emoji in UTF-8 texts, HTML colours.
#include "host/foundation/tools.h"

#include "base/log.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace host {
namespace {

struct CodePoint {
    char32_t value;
    std::size_t length;  // 0 for a byte that starts no valid sequence
};

// Reads the character starting at byte `at`, which must lie inside the text. The lead byte's high
// bits give the length, and each further byte adds six bits: E2 98 80 has length 3 and goes 0x2,
// 0x98, 0x2600.
CodePoint Decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    // The end of the text is checked before any further byte is read. A stray continuation byte,
    // or a sequence cut off by the end, comes back with length 0.
    if (length == 0 || at + length > text.size()) return {lead, length == 1 ? 1u : 0u};
    // Strips the length marker from the lead byte; for three bytes the mask is 0xFF >> 4, which
    // leaves the low four bits.
    char32_t value = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {lead, 0};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    return {value, length};
}

bool IsEmoji(char32_t c) {
    // The two symbol blocks adjoin, so one range covers both. U+FFFD, which stands for invalid
    // bytes during a walk, lies outside, so such bytes never count as emoji.
    return c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF);
}

bool IsDecimalDigit(char32_t c) {
    // The zeros of the decimal digit runs of the scripts a player's name may be typed in.
    constexpr std::array<char32_t, 21> zeros = {'0',   0x660, 0x6F0, 0x7C0,  0x966,  0x9E6,  0xA66,
                                                0xAE6, 0xB66, 0xBE6, 0xC66,  0xCE6,  0xD66,  0xDE6,
                                                0xE50, 0xED0, 0xF20, 0x1040, 0x1090, 0x17E0, 0xFF10};
    // Each run holds ten consecutive code points, so its zero is enough to test it: U+0665 lies in
    // 0x660..0x669. A new script needs only its zero added and the array size raised.
    return std::any_of(zeros.begin(), zeros.end(), [c](char32_t zero) { return c >= zero && c <= zero + 9; });
}

// Walks the text; `visit(start, length, codePoint)` sees each character, invalid bytes one at a time.
template <class Visit>
void ForEachCharacter(std::string_view text, Visit&& visit) {
    for (std::size_t at = 0; at < text.size();) {
        const auto point = Decode(text, at);
        // An invalid byte still advances the walk by one; a step of 0 would never end.
        const std::size_t length = point.length == 0 ? 1 : point.length;
        // A visitor returns false to stop the walk early.
        if (!visit(at, length, point.length == 0 ? char32_t(0xFFFD) : point.value)) return;
        at += length;
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Gives the whole rest of the text, not just the number: "ab12c" gives "12c". A null input and a
// text without digits both give nullopt.
std::optional<std::string> Tools::GetNumSubString(std::optional<std::string_view> numString) {
    if (!numString) return std::nullopt;
    std::optional<std::string> found;
    ForEachCharacter(*numString, [&](std::size_t at, std::size_t, char32_t c) {
        if (!IsDecimalDigit(c)) return true;
        // `at` is the offset of the digit's first byte, so a multi-byte digit is not split.
        found = std::string(numString->substr(at));
        return false;
    });
    return found;
}

bool Tools::HasEmoji(std::string_view text) {
    bool found = false;
    // The assignment inside the return stores the answer and also stops the walk at the first
    // emoji.
    ForEachCharacter(text, [&](std::size_t, std::size_t, char32_t c) { return !(found = IsEmoji(c)); });
    return found;
}

std::string Tools::ClearEmoji(std::string_view text) {
    std::string kept;
    ForEachCharacter(text, [&](std::size_t at, std::size_t length, char32_t c) {
        // The original bytes are copied rather than encoded again, so invalid bytes come through
        // unchanged.
        if (!IsEmoji(c)) kept.append(text.substr(at, length));
        return true;
    });
    return kept;
}

// Both forms are gathered into one number laid out as 0xRRGGBBAA, then split into channels from 0
// to 1. Names match whatever their ASCII case, but only the input is lowered, so table entries
// must be lower case.
base::Color Tools::String2Color(std::string_view strColor) {
    static const std::pair<std::string_view, std::uint32_t> names[] = {
        {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},    {"blue", 0x0000FFFF},   {"darkblue", 0x0000A0FF},
        {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF},  {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
        {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},   {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
        {"black", 0x000000FF},     {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},  {"maroon", 0x800000FF},
        {"green", 0x008000FF},     {"olive", 0x808000FF},   {"navy", 0x000080FF},   {"teal", 0x008080FF},
        {"aqua", 0x00FFFFFF},      {"magenta", 0xFF00FFFF},
    };
    std::uint32_t rgba = 0;
    bool parsed = false;
    if (!strColor.empty() && strColor[0] == '#') {
        const auto digits = strColor.substr(1);
        const bool shortForm = digits.size() == 3 || digits.size() == 4;
        parsed = shortForm || digits.size() == 6 || digits.size() == 8;
        std::uint32_t value = 0;
        for (const char c : digits) {
            const int digit = HexDigit(c);
            if (digit < 0) parsed = false;
            // A bad digit counts as 0 to keep the loop simple; `parsed` is already false, so the
            // value is dropped at the end.
            value = (value << 4) | static_cast<std::uint32_t>(std::max(digit, 0));
            // The short form doubles each digit: "#F80" becomes FF8800, as F, 8 and 0 turn into
            // FF, 88 and 00.
            if (shortForm) value = (value << 4) | static_cast<std::uint32_t>(std::max(digit, 0));
        }
        // Without alpha digits the colour is opaque: FF8800 becomes FF8800FF, which also moves red
        // up to the top byte.
        if (digits.size() == 3 || digits.size() == 6) value = (value << 8) | 0xFF;
        rgba = value;
    } else {
        for (const auto& [name, value] : names)
            if (name.size() == strColor.size() &&
                std::equal(name.begin(), name.end(), strColor.begin(),
                           [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); })) {
                rgba = value;
                parsed = true;
            }
    }
    // The caller cannot tell this result from a valid "#0000".
    if (!parsed) return {0, 0, 0, 0};
    const auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::string Tools::Color2String(base::Color color) {
    const auto channel = [](float value) {
        // Clamping keeps each channel within two hexadecimal digits. Rounding is to the nearest,
        // halves upward: 0.5 gives 127.5, then 128, written "80". The text has no '#', which
        // String2Color needs in order to read it back.
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

base::BigInteger Tools::ChangeToBigInteger(std::string_view number) {
    // A failed parse is an empty result, so the value is taken out only after the test.
    if (auto value = base::BigInteger::Parse(number)) return std::move(*value);
    base::log::Error("MulBigInteger Error! _Number: {}", number);
    return {};
}

}  // namespace host
