#pragma once

#include "base/vector.h"
#include "engine/text/text_settings.h"

#include <vector>

namespace engine {

/// One glyph to draw: a rectangle in the text rectangle's space (origin at its top-left corner,
/// y downwards, pixels) and the matching rectangle of the font atlas page (v0 at the top).
struct GlyphQuad {
    float left = 0, top = 0, right = 0, bottom = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int page = 0;
    base::Color color;
    char32_t character = 0;
    bool outline = false;
};

/// A text laid out in its rectangle. Outline quads come first, so that drawing in order puts
/// every outline behind every fill.
struct LaidOutText {
    std::vector<GlyphQuad> quads;
    /// Lines after wrapping, counting those that truncation hides.
    int lineCount = 0;
    /// The width the text needs without wrapping, and the height it needs wrapped at the width.
    float preferredWidth = 0, preferredHeight = 0;
};

/// Lays the text out with the font, drawing missing glyphs into its atlas. Nothing for no font.
LaidOutText BuildTextLayout(const TextSettings& settings, Font* font);

}  // namespace engine
