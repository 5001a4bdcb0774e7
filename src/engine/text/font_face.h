#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A coverage bitmap cropped to its ink, with its top-left corner relative to the pen on the
/// baseline (y grows downwards).
struct GlyphBitmap {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // width * height bytes
};

/// A font file's bytes, shared by the faces opened from it: held in memory, or mapped from the
/// file so that only the parts glyphs are drawn from take memory. `owner` keeps `view` valid.
struct FontBytes {
    std::span<const std::uint8_t> view;
    std::shared_ptr<const void> owner;
};

/// One font file opened in one style, at one pixel size at a time. A font keeps one face per
/// style and resizes it: each opened face costs a few hundred KiB of rasteriser state, and the
/// glyphs drawn are kept in the font's atlas, so the rasteriser's own cache matters little.
class FontFace {
public:
    /// Opens the first face in the bytes (TTF, OTF, or the first of a TTC); the bytes stay shared
    /// with the face. Throws FormatError when they are not a font.
    FontFace(FontBytes bytes, int size, bool bold, int outline);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Draws and measures at that pixel size from now on; nothing is done when it is the size now.
    void SetSize(int size);

    int Ascent() const;
    /// Pixels below the baseline, positive.
    int Descent() const;
    int LineSkip() const;
    std::string FamilyName() const;

    bool Provides(char32_t character);
    int Advance(char32_t character);
    /// The adjustment between two neighbouring characters, 0 where the font has none.
    int Kerning(char32_t previous, char32_t next);
    /// The glyph's ink; an empty bitmap for blanks and characters that draw nothing.
    GlyphBitmap Render(char32_t character);

private:
    struct Handle;
    FontBytes bytes;
    std::unique_ptr<Handle> handle;
    int size = 0;
};

}  // namespace engine
