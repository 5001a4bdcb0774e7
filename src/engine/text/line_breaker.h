#pragma once

#include "engine/text/rich_text.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

class Font;

/// A line of characters [begin, end); `width` leaves out trailing spaces, which hang past the edge.
struct TextLine {
    std::size_t begin = 0, end = 0;
    int width = 0;
};

/// Cuts the characters into lines at each "\n" and, given a width, wherever the next character
/// would cross it: at the last break opportunity, or inside a word longer than the whole width.
std::vector<TextLine> BreakLines(std::span<const StyledCharacter> characters, Font& font, int size,
                                 std::optional<float> maxWidth);

/// The pen step from `previous` (0 at a line start) to after `current`, kerning included.
int PenStep(Font& font, int size, const StyledCharacter* previous, const StyledCharacter& current);

}  // namespace engine
