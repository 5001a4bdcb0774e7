#include "engine/text/utf8_decoder.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The range the second byte must fall in; it rules out overlong forms, surrogates and values
// beyond U+10FFFF in one check.
bool SecondByteFits(std::uint8_t lead, std::uint8_t second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return IsContinuation(second);
    }
}

}  // namespace

DecodedText DecodeUtf8ForDisplay(std::string_view text) {
    DecodedText result;
    result.codePoints.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            result.codePoints.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t value = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        }
        // Consume as much of the sequence as is well-formed; the byte that breaks it starts the
        // next character, so one bad byte never swallows a good letter after it.
        std::size_t next = i + 1;
        int taken = 1;
        while (length > 0 && taken < length && next < text.size()) {
            const auto byte = static_cast<std::uint8_t>(text[next]);
            const bool fits = taken == 1 ? SecondByteFits(lead, byte) : IsContinuation(byte);
            if (!fits) break;
            value = (value << 6) | (byte & 0x3F);
            ++next;
            ++taken;
        }
        if (length > 0 && taken == length) {
            result.codePoints.push_back(value);
        } else {
            result.codePoints.push_back(Replacement);
            result.replacedInvalid = true;
        }
        i = next;
    }
    return result;
}

}  // namespace engine
