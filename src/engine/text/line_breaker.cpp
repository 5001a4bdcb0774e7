/*
 * Measures styled characters with the font and cuts them into lines in one greedy pass. Each line
 * restarts at its first character, so characters after a break are measured again without kerning
 * against the line before.
 */
#include "engine/text/line_breaker.h"

#include "engine/text/font.h"
#include "engine/text/line_breaking.h"

namespace engine {

int PenStep(Font& font, int size, const StyledCharacter* previous, const StyledCharacter& current) {
    int step = font.Advance(current.character, size, current.bold);
    // A kerning value belongs to one face, so a regular and a bold neighbour get none.
    if (previous && previous->bold == current.bold)
        step += font.Kerning(previous->character, current.character, size, current.bold);
    return step;
}

std::vector<TextLine> BreakLines(std::span<const StyledCharacter> characters, Font& font, int size,
                                 std::optional<float> maxWidth) {
    std::vector<TextLine> lines;
    if (characters.empty()) return lines;
    const std::size_t count = characters.size();
    std::size_t start = 0;
    while (true) {
        int pen = 0, inkWidth = 0;
        std::size_t breakAt = 0;  // 0: no break opportunity on this line yet
        int widthAtBreak = 0;
        std::size_t i = start;
        bool overflowed = false;
        for (; i < count && characters[i].character != U'\n'; ++i) {
            const auto& current = characters[i];
            const auto* previous = i > start ? &characters[i - 1] : nullptr;
            const int step = PenStep(font, size, previous, current);
            const bool space = IsBreakingSpace(current.character);
            const bool canBreakHere = previous && CanBreakBetween(previous->character, current.character);
            // The first character is exempt, so every wrapped line takes at least one and the loop
            // moves on. Spaces never overflow but still move the pen.
            if (maxWidth && previous && !space && float(pen + step) > *maxWidth) {
                overflowed = true;
                // At 10 pixels a character without kerning and a limit of 45, "ab cde" overflows
                // at "d". No break is allowed there, so the one before "c" is used: the line is
                // [0, 3) with width 20.
                if (canBreakHere || breakAt == 0) {
                    breakAt = i;
                    widthAtBreak = inkWidth;
                }
                break;
            }
            if (canBreakHere) {
                breakAt = i;
                widthAtBreak = inkWidth;
            }
            pen += step;
            if (!space) inkWidth = pen;
        }
        if (!overflowed) {
            lines.push_back({start, i, inkWidth});
            // Text ending in "\n" passes here once more with start equal to count, which adds an
            // empty last line.
            if (i >= count) break;
            start = i + 1;  // past the "\n"
            continue;
        }
        lines.push_back({start, breakAt, widthAtBreak});
        start = breakAt;
    }
    return lines;
}

}  // namespace engine
