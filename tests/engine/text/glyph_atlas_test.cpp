/*
 * Checks glyph storage from the bottom up: ShelfPacker has to hand out separate spots on one page,
 * GlyphAtlas has to open a second page and leave the first alone, and bitmaps that cannot fit have
 * to be refused. The atlas is mostly reached through a font, because GetGlyph is what draws a
 * glyph and stores it. Small pages make a short text enough to fill one.
 */
#include "engine/text/glyph_atlas.h"
#include "base/error.h"
#include "engine/text/shelf_packer.h"
#include "system_font.h"

#include <gtest/gtest.h>

using namespace engine;

// Guards against packed rectangles overlapping each other (or their padding) or the page edge.
TEST(ShelfPacker, PlacesRectanglesApartAndInsideThePage) {
    struct Placed {
        int x, y, w, h;
    };
    ShelfPacker packer(256, 1);
    std::vector<Placed> placed;
    const int widths[] = {12, 30, 7, 25, 18, 40};
    const int heights[] = {20, 22, 9, 31, 20, 14, 26};
    int area = 0;
    // The loop ends only when Place finds no room. Six widths against seven heights repeat their
    // pairing only after 42 boxes, so tall and flat boxes get mixed.
    for (int i = 0;; ++i) {
        const int w = widths[i % 6], h = heights[i % 7];
        const auto spot = packer.Place(w, h);
        if (!spot) break;
        placed.push_back({spot->x, spot->y, w, h});
        area += w * h;
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i];
        // Strictly less than 256 keeps the padding free at the right and bottom edges: a box 12
        // wide may start at 243 at most.
        ASSERT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w < 256 && a.y + a.h < 256) << i;
        for (std::size_t j = 0; j < i; ++j) {
            const auto& b = placed[j];
            // A gap on one axis is enough. A box at x 0 with width 12 lets its neighbour start at
            // 13.
            const bool apart =
                a.x >= b.x + b.w + 1 || b.x >= a.x + a.w + 1 || a.y >= b.y + b.h + 1 || b.y >= a.y + a.h + 1;
            ASSERT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    EXPECT_GT(area, 256 * 256 / 2) << "the page fills to more than half before it is full";
    EXPECT_FALSE(packer.Place(300, 10));
}

// Guards against a full page being overwritten, or a new page losing what the first one held.
TEST(GlyphAtlas, GrowsToASecondPageWithoutTouchingTheFirst) {
    auto& small = text_testing::FreshFont(128);
    auto& reference = text_testing::FreshFont();
    const std::u32string text = U"永和九年岁在癸丑暮春之初会于会稽山阴之兰亭修禊事也群贤毕至少长咸集";
    std::vector<std::uint8_t> firstPage;
    std::uint64_t firstVersion = 0;
    for (const char32_t c : text) {
        const auto& glyph = small.GetGlyph(c, {24, false, 0});
        // Page 0 is copied when the first glyph lands on page 1, so any later write to it shows up
        // as a difference.
        if (firstPage.empty() && glyph.region.page == 1) {
            firstPage = small.Atlas().Pages()[0].pixels;
            firstVersion = small.Atlas().Pages()[0].version;
        }
    }
    ASSERT_GE(small.Atlas().Pages().size(), 2u);
    ASSERT_FALSE(firstPage.empty());
    EXPECT_EQ(small.Atlas().Pages()[0].pixels, firstPage);
    EXPECT_EQ(small.Atlas().Pages()[0].version, firstVersion) << "a full page needs no new upload";
    EXPECT_GT(small.Atlas().Pages()[1].version, 0u);

    // Each glyph's pixels, on whichever page, are those a single large page holds for it.
    for (const char32_t c : text) {
        const auto& glyph = small.GetGlyph(c, {24, false, 0});
        const auto& expected = reference.GetGlyph(c, {24, false, 0});
        ASSERT_EQ(glyph.width, expected.width);
        ASSERT_EQ(glyph.height, expected.height);
        const auto& page = small.Atlas().Pages()[glyph.region.page];
        const auto& referencePage = reference.Atlas().Pages()[expected.region.page];
        // The two atlases may place a glyph at different spots, so pixels are compared relative to
        // each region's corner.
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                ASSERT_EQ(page.pixels[std::size_t(glyph.region.y + y) * page.size + glyph.region.x + x],
                          referencePage.pixels[std::size_t(expected.region.y + y) * referencePage.size +
                                               expected.region.x + x])
                    << "U+" << std::hex << std::uint32_t(c);
    }
}

// Guards against a glyph larger than a page being written past its end.
TEST(GlyphAtlas, RefusesBitmapsNoPageCanHold) {
    GlyphAtlas atlas(64);
    std::vector<std::uint8_t> pixels(std::size_t{100} * 100, 255);
    EXPECT_THROW(atlas.Add(100, 10, pixels, 100), base::ArgumentError);
    // This bitmap would fit the page, but 10 by 10 pixels need 100 bytes and the span has 50.
    EXPECT_THROW(atlas.Add(10, 10, std::span(pixels).first(50), 10), base::ArgumentError);
    EXPECT_EQ(atlas.Version(), 0u);
    auto& font = text_testing::FreshFont(64);
    // The advance survives although nothing is drawn, so the text after the glyph keeps its place.
    const auto& huge = font.GetGlyph(U'中', {120, false, 0});
    EXPECT_EQ(huge.width, 0) << "drawn blank rather than out of bounds";
    EXPECT_GT(huge.advance, 0);
}
