#include "engine/text/line_breaking.h"

#include <string_view>

namespace engine {
namespace {

bool InRange(char32_t c, char32_t low, char32_t high) {
    return c >= low && c <= high;
}

bool IsClosingPunctuation(char32_t c) {
    static constexpr std::u32string_view closing =
        U"!%),.:;?]}¢°·’”…‰′″›℃∶、。〃々〉》」』】〕〗〙〛ゝゞヽヾ・ー！％），．：；？］｝～｡｣､･ｰ";
    return closing.find(c) != std::u32string_view::npos;
}

bool IsOpeningPunctuation(char32_t c) {
    static constexpr std::u32string_view opening = U"([{£¥‘“‹〈《「『【〔〖〘〚（［｛｢￡￥";
    return opening.find(c) != std::u32string_view::npos;
}

}  // namespace

bool IsCjk(char32_t c) {
    return InRange(c, 0x1100, 0x11FF)        // Hangul jamo
           || InRange(c, 0x2E80, 0x9FFF)     // radicals, CJK punctuation, kana, ideographs
           || InRange(c, 0xA960, 0xA97F)     // Hangul jamo extended
           || InRange(c, 0xAC00, 0xD7FF)     // Hangul syllables
           || InRange(c, 0xF900, 0xFAFF)     // compatibility ideographs
           || InRange(c, 0xFE30, 0xFE4F)     // compatibility forms
           || InRange(c, 0xFF00, 0xFFEF)     // full-width and half-width forms
           || InRange(c, 0x20000, 0x3FFFF);  // supplementary ideographs
}

bool IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || InRange(c, 0x2000, 0x200B);
}

bool CanBreakBetween(char32_t previous, char32_t next) {
    if (IsBreakingSpace(next)) return false;  // spaces stay at the end of the line they follow
    if (IsClosingPunctuation(next) || IsOpeningPunctuation(previous)) return false;
    if (IsBreakingSpace(previous)) return true;
    return IsCjk(previous) || IsCjk(next);
}

}  // namespace engine
