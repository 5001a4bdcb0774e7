#pragma once

#include "base/files.h"
#include "engine/text/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace text_testing {

/// The system font the engine falls back to; these tests need it installed.
inline engine::Font& SystemFont() {
    auto* font = engine::Font::BuiltIn();
    if (!font) throw std::runtime_error("the built-in font is not installed");
    return *font;
}

/// Where Debian installs the font the engine falls back to.
inline constexpr const char* SystemFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// A font of its own over the system font's file, with an empty atlas.
inline engine::Font& FreshFont(int atlasPageSize = engine::GlyphAtlas::DefaultPageSize) {
    return *engine::Font::Load(base::ReadFileBytes(SystemFontPath), "fresh", atlasPageSize);
}

/// Pixels of the glyph's atlas region that have any coverage.
inline int InkedPixels(const engine::Font& font, const engine::Glyph& glyph) {
    const auto& page = font.Atlas().Pages()[glyph.region.page];
    int inked = 0;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            inked += page.pixels[std::size_t(glyph.region.y + y) * page.size + glyph.region.x + x] != 0;
    return inked;
}

}  // namespace text_testing
