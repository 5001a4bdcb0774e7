/*
 * Turns text settings and a font into positioned glyph quads and the measurements of the block.
 * The text is decoded, stripped of mark-up and control characters and broken into lines; each
 * visible line is then walked with a pen that adds up kerning and advances. Lines refer to
 * characters by index, so the breaker and the quad loop must share one character list. Quads
 * gather in three lists that are joined at the end in drawing order.
 */
#include "engine/text/text_layout_builder.h"

#include "base/log.h"
#include "engine/text/line_breaker.h"
#include "engine/text/line_breaking.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf8_decoder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<StyledCharacter> Characters(const TextSettings& settings) {
    auto decoded = DecodeUtf8ForDisplay(settings.text);
    if (decoded.replacedInvalid) {
        // Once for the process: the same bad string is laid out again on every change.
        static bool reported = false;
        if (!reported) base::log::Warning("text with invalid UTF-8 is drawn with U+FFFD for the bad bytes");
        reported = true;
    }
    // Mark-up is read before control characters go, so one inside the brackets still makes the
    // text not a tag.
    auto characters = ApplyRichText(decoded.codePoints, settings.color, settings.richText);
    // Control characters draw nothing and would only show as missing-glyph boxes.
    std::erase_if(characters, [](const StyledCharacter& c) {
        return (c.character < 0x20 && c.character != U'\n' && c.character != U'\t') || c.character == 0x7F;
    });
    for (auto& c : characters)
        if (c.character == U'\t') c.character = U' ';
    return characters;
}

struct Placement {
    float x = 0, y = 0;  // 0 puts the block at the left or top, 0.5 in the middle, 1 at the right or bottom
};

// Depends on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so column
// 2 and row 1 give x = 1 and y = 0.5.
Placement PlacementOf(TextAnchor anchor) {
    const int index = static_cast<int>(anchor), column = index % 3, row = index / 3;
    return {float(column) * 0.5f, float(row) * 0.5f};
}

// The glyph's offsets are added to the pen and baseline in pixels, while its atlas region is
// divided by the page size: x 64 and width 16 on a 512 page give u0 = 0.125 and u1 = 0.15625.
GlyphQuad QuadFor(const Glyph& glyph, int pageSize, float penX, float baseline, const StyledCharacter& c,
                  base::Color color, bool outline) {
    const float page = float(pageSize);
    GlyphQuad quad;
    quad.left = penX + float(glyph.left);
    quad.top = baseline + float(glyph.top);
    quad.right = quad.left + float(glyph.width);
    quad.bottom = quad.top + float(glyph.height);
    quad.u0 = float(glyph.region.x) / page;
    quad.v0 = float(glyph.region.y) / page;
    quad.u1 = float(glyph.region.x + glyph.width) / page;
    quad.v1 = float(glyph.region.y + glyph.height) / page;
    quad.page = glyph.region.page;
    quad.color = color;
    quad.character = c.character;
    quad.outline = outline;
    return quad;
}

}  // namespace

LaidOutText BuildTextLayout(const TextSettings& settings, Font* font) {
    LaidOutText result;
    if (!font || settings.size < 1) return result;
    // Clamped before anything is measured, so line breaks, metrics and glyphs all use the same
    // size.
    const int size = std::min(settings.size, Font::MaxSize);
    const int outline = std::clamp(settings.outline, 0, Font::MaxOutline);
    const int dilate = std::clamp(settings.dilate, 0, Font::MaxOutline);
    const auto characters = Characters(settings);
    const bool wrap = settings.horizontalOverflow == HorizontalOverflow::Wrap;
    const auto lines =
        BreakLines(characters, *font, size, wrap ? std::optional(settings.width) : std::nullopt);
    const auto metrics = font->Metrics(size);

    // The block reaches from the first line's top to the last line's descent.
    const float pitch = float(metrics.lineHeight) * settings.lineSpacing;
    // Spacing applies between lines only. With pitch 20, ascent 15 and descent 5, three lines need
    // 2 * 20 + 20 = 60.
    const auto blockHeight = [&](std::size_t lineCount) {
        return lineCount == 0 ? 0.0f : float(lineCount - 1) * pitch + float(metrics.ascent + metrics.descent);
    };
    result.lineCount = static_cast<int>(lines.size());
    result.preferredHeight = blockHeight(lines.size());
    // The preferred width must not depend on the current width, so wrapped text is broken a second
    // time without a limit.
    const auto unwrapped = wrap ? BreakLines(characters, *font, size, std::nullopt) : lines;
    for (const auto& line : unwrapped)
        result.preferredWidth = std::max(result.preferredWidth, float(line.width));

    // Lines are hidden whole, from the bottom. With the 60-pixel block above and a height of 50,
    // two lines (40) remain; if even one line is too tall, none is drawn. The line count and
    // preferred height were taken before this and still cover every line.
    std::size_t visible = lines.size();
    if (settings.verticalOverflow == VerticalOverflow::Truncate)
        while (visible > 0 && blockHeight(visible) > settings.height) --visible;

    const auto placement = PlacementOf(settings.alignment);
    // Aligned by the visible lines alone, and floored to a whole pixel: a block of 40 in a height
    // of 50, set in the middle, starts at 5.
    const float top = std::floor((settings.height - blockHeight(visible)) * placement.y);
    const int pageSize = font->Atlas().PageSize();
    std::vector<GlyphQuad> outlines, thickenings;
    for (std::size_t k = 0; k < visible; ++k) {
        const auto& line = lines[k];
        // Rounded from the line's index rather than summed, so errors do not build up: a pitch of
        // 17.5 puts lines at 0, 18 and 35.
        const float baseline = top + std::round(float(k) * pitch) + float(metrics.ascent);
        const float left = std::floor((settings.width - float(line.width)) * placement.x);
        int pen = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const auto& c = characters[i];
            // The first character of a line gets no left neighbour, so nothing is kerned across a
            // line break.
            const int step = PenStep(*font, size, i > line.begin ? &characters[i - 1] : nullptr, c);
            // The kerning moves this glyph; its own advance moves the next one.
            const int kerning = step - font->Advance(c.character, size, c.bold);
            // With a step of 9 and an advance of 10, the glyph is drawn 1 pixel left of the pen
            // and the next one starts from pen + 9.
            const float penX = left + float(pen + kerning);
            if (outline > 0) {
                const auto& glyph = font->GetGlyph(c.character, {size, c.bold, outline});
                if (glyph.width > 0)
                    outlines.push_back(
                        QuadFor(glyph, pageSize, penX, baseline, c, settings.outlineColor, true));
            }
            // A thickened fill is the glyph's own outline drawn in the fill's colour.
            if (dilate > 0) {
                const auto& glyph = font->GetGlyph(c.character, {size, c.bold, dilate});
                if (glyph.width > 0)
                    thickenings.push_back(QuadFor(glyph, pageSize, penX, baseline, c, c.color, true));
            }
            const auto& glyph = font->GetGlyph(c.character, {size, c.bold, 0});
            // A glyph without width adds no quad, but the pen still moves past it.
            if (glyph.width > 0)
                result.quads.push_back(QuadFor(glyph, pageSize, penX, baseline, c, c.color, false));
            pen += step;
        }
    }
    // Outlines lie behind the thickened fill, which lies behind the fill.
    result.quads.insert(result.quads.begin(), thickenings.begin(), thickenings.end());
    // Inserted at the front last, so the outlines end up ahead of the thickenings.
    result.quads.insert(result.quads.begin(), outlines.begin(), outlines.end());
    return result;
}

}  // namespace engine
