#pragma once

#include "base/vector.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// One character with the style its mark-up gives it.
struct StyledCharacter {
    char32_t character = 0;
    base::Color color;
    bool bold = false;
};

/// Applies colour and bold tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> (a few named
/// colours), </color>, <b> and </b>, nested. A tag that is malformed, unknown, or lacks its
/// partner stays in the text as it was typed, so a typo shows instead of eating characters.
std::vector<StyledCharacter> ApplyRichText(std::u32string_view text, base::Color color, bool markup);

/// The colour a tag value names ("#ff8800", "#ff880080", "red"), or nothing.
std::optional<base::Color> ParseTagColor(std::u32string_view value);

}  // namespace engine
