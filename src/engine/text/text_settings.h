#pragma once

#include "base/vector.h"
#include "engine/scene/handle.h"
#include "engine/text/font.h"

#include <string>

namespace engine {

/// Where the text block sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Whether lines wider than the rectangle break (Wrap) or run past its edge (Overflow).
enum class HorizontalOverflow { Wrap, Overflow };

/// Whether lines below the rectangle are dropped (Truncate) or drawn anyway (Overflow).
enum class VerticalOverflow { Truncate, Overflow };

/// Everything a laid-out text depends on. Two equal settings give the same layout, which is how
/// a label knows that it has nothing to do this frame.
struct TextSettings {
    std::string text;   // UTF-8; with rich text, <color=...>, </color>, <b> and </b> tags
    Handle<Font> font;  // empty or destroyed: the built-in font
    int size = 14;      // pixels; below 1 draws nothing, above Font::MaxSize is drawn at MaxSize
    float width = 160, height = 30;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1;  // times the font's line height
    bool richText = true;
    base::Color color{1, 1, 1, 1};
    int dilate = 0;   // pixels the fill is thickened by, up to Font::MaxOutline
    int outline = 0;  // pixels around each glyph, up to Font::MaxOutline
    base::Color outlineColor{0, 0, 0, 1};

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

}  // namespace engine
