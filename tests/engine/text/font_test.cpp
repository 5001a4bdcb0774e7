#include "base/error.h"
#include "base/log.h"
#include "engine/scene/object_table.h"
#include "engine/text/text_layout.h"
#include "support/temp_folder.h"
#include "system_font.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;
using text_testing::InkedPixels;
using text_testing::SystemFont;

// Guards against glyphs landing in the atlas blank, or ink spilling outside their regions.
TEST(Font, DrawsLatinAndChineseGlyphsIntoTheirRegions) {
    auto& font = text_testing::FreshFont();
    EXPECT_FALSE(font.FamilyName().empty());
    const auto metrics = font.Metrics(32);
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_GT(metrics.descent, 0);
    EXPECT_GE(metrics.lineHeight, metrics.ascent);

    for (const char32_t c : {U'A', U'g', U'中', U'文'}) {
        const auto& glyph = font.GetGlyph(c, {32, false, 0});
        ASSERT_GT(glyph.width, 0) << std::uint32_t(c);
        EXPECT_GT(InkedPixels(font, glyph), glyph.width * glyph.height / 5) << std::uint32_t(c);
        // The ink sits above the baseline, within the line.
        EXPECT_LT(glyph.top, 0);
        EXPECT_GE(glyph.top, -metrics.ascent);
        EXPECT_GT(glyph.advance, 0);
    }
    EXPECT_GT(font.GetGlyph(U'g', {32, false, 0}).top + font.GetGlyph(U'g', {32, false, 0}).height, 0)
        << "a descender reaches below the baseline";
    EXPECT_EQ(font.GetGlyph(U' ', {32, false, 0}).width, 0);
    EXPECT_GT(font.GetGlyph(U' ', {32, false, 0}).advance, 0);

    // Every inked pixel of the page belongs to some glyph.
    const auto& page = font.Atlas().Pages()[0];
    std::vector<bool> covered(page.pixels.size());
    for (const char32_t c : {U'A', U'g', U'中', U'文'}) {
        const auto& glyph = font.GetGlyph(c, {32, false, 0});
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                covered[std::size_t(glyph.region.y + y) * page.size + glyph.region.x + x] = true;
    }
    for (std::size_t i = 0; i < page.pixels.size(); ++i)
        ASSERT_TRUE(page.pixels[i] == 0 || covered[i]) << "stray ink at pixel " << i;
}

// Guards against an outline drawn at the fill's size or off-centre, and a second rasterisation.
TEST(Font, OutlineGlyphsSurroundTheirFill) {
    auto& font = SystemFont();
    for (const char32_t c : {U'A', U'中'}) {
        const auto& fill = font.GetGlyph(c, {32, false, 0});
        const auto& outline = font.GetGlyph(c, {32, false, 2});
        // The stroke lies around the ink, equally on every side.
        const int leftMargin = fill.left - outline.left;
        const int rightMargin = (outline.left + outline.width) - (fill.left + fill.width);
        const int topMargin = fill.top - outline.top;
        const int bottomMargin = (outline.top + outline.height) - (fill.top + fill.height);
        EXPECT_GT(leftMargin, 0);
        EXPECT_GT(topMargin, 0);
        EXPECT_LE(std::abs(leftMargin - rightMargin), 1);
        EXPECT_LE(std::abs(topMargin - bottomMargin), 1);
        EXPECT_FALSE(outline.region.page == fill.region.page && outline.region.x == fill.region.x &&
                     outline.region.y == fill.region.y)
            << "the outline has atlas pixels of its own";
        EXPECT_EQ(outline.advance, fill.advance);
    }
    const auto version = font.Atlas().Version();
    font.GetGlyph(U'A', {32, false, 2});
    EXPECT_EQ(font.Atlas().Version(), version) << "a drawn glyph is reused";

    // In a layout every outline comes before every fill, so that it is drawn behind.
    TextSettings settings{
        .text = "Hi 中", .font = &font, .size = 32, .width = 400, .height = 100, .outline = 2};
    TextLayout layout;
    layout.Update(settings);
    const auto quads = layout.Quads();
    ASSERT_EQ(quads.size(), 6u);
    for (std::size_t i = 0; i < quads.size(); ++i) EXPECT_EQ(quads[i].outline, i < 3);
    EXPECT_EQ(quads[0].color, settings.outlineColor);
    EXPECT_EQ(quads[3].color, settings.color);
}

// Guards against garbage bytes crashing the rasteriser or yielding a half-made font.
TEST(Font, RejectsBytesThatAreNotAFont) {
    const std::size_t before = ObjectTable::LiveCount();
    EXPECT_THROW(Font::Load(base::ToBytes("definitely not a font file"), "junk"), base::FormatError);
    EXPECT_THROW(Font::Load({}, "empty"), base::FormatError);
    EXPECT_EQ(ObjectTable::LiveCount(), before);
    EXPECT_THROW(SystemFont().Metrics(0), base::ArgumentError);
    EXPECT_THROW(SystemFont().GetGlyph(U'A', {12, false, Font::MaxOutline + 1}), base::ArgumentError);
}

// Guards against a label with no font (or a destroyed one) drawing nothing while a fallback exists.
TEST(Font, TextWithoutAFontDrawsWithTheBuiltInFont) {
    auto* own = &text_testing::FreshFont();
    TextSettings settings{.text = "Hello 你好", .font = own, .size = 20, .width = 300, .height = 60};
    TextLayout layout;
    layout.Update(settings);
    EXPECT_EQ(layout.DrawnFont(), own);

    ObjectTable::Delete(own);
    EXPECT_TRUE(layout.Update(settings)) << "the font's disappearance is a change";
    EXPECT_EQ(layout.DrawnFont(), Font::BuiltIn());
    EXPECT_EQ(layout.Quads().size(), 7u);

    settings.font = nullptr;
    TextLayout unnamed;
    unnamed.Update(settings);
    EXPECT_EQ(unnamed.DrawnFont(), Font::BuiltIn());
    EXPECT_EQ(unnamed.Quads().size(), 7u);
}

// Guards against a crash, or an error every frame, on a system without any font.
TEST(Font, WithoutAnyFontTextDrawsNothingAndSaysSoOnce) {
    testing_support::TempFolder folder;
    // The other tests in this process draw with the system's font again afterwards.
    struct Restore {
        std::vector<std::filesystem::path> paths = Font::BuiltInSearchPaths();
        ~Restore() { Font::SetBuiltInSearchPaths(paths); }
    } restore;
    Font::SetBuiltInSearchPaths({folder / "none.ttf", folder / "also-none.ttc"});
    std::vector<std::string> errors;
    const int sink = base::log::AddSink([&](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Error) errors.emplace_back(line);
    });
    base::log::SetConsoleEnabled(false);
    TextLayout first, second;
    first.Update({.text = "Hello"});
    second.Update({.text = "World"});
    base::log::RemoveSink(sink);
    EXPECT_EQ(Font::BuiltIn(), nullptr);
    EXPECT_TRUE(first.Quads().empty());
    EXPECT_EQ(first.LineCount(), 0);
    EXPECT_EQ(first.DrawnFont(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("none.ttf"), std::string::npos) << "the error names where it looked";
}
