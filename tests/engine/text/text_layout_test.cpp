/*
 * Drives TextLayout as a label would: fill a TextSettings, call Update, then read the quads, the
 * preferred size and the line count. Many checks lay out a text again with one setting changed and
 * compare the two results, so they hold relations and not pixel positions that would depend on the
 * installed font. The layouts share the atlas of SystemFont, and TotalRebuilds is not tied to one
 * layout, so the steady-frame check compares both counters with values read just before it.
 */
#include "engine/text/text_layout.h"
#include "system_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;
using text_testing::SystemFont;

namespace {

// Fields not named here keep their defaults, and the tests lean on that: the alignment test takes
// the default anchor as its upper-left reference.
TextSettings Settings(std::string text) {
    return {.text = std::move(text), .font = &SystemFont(), .size = 24, .width = 300, .height = 120};
}

}  // namespace

// Guards against alignment shifting by the wrong share of the free space, or shifting glyphs apart.
TEST(TextLayout, AlignsTheBlockInItsRectangle) {
    auto settings = Settings("Hi 中");
    TextLayout reference;
    reference.Update(settings);
    // Alignment shares out only the space the text leaves over. The asserts below make sure there
    // is some, since without it all nine anchors would put the text in the same place.
    const float freeX = settings.width - reference.PreferredWidth();
    const float freeY = settings.height - reference.PreferredHeight();
    ASSERT_GT(freeX, 0);
    ASSERT_GT(freeY, 0);
    // Each anchor is paired with the share of the free space expected to the left of the block and
    // above it: none, half or all.
    const std::tuple<TextAnchor, float, float> cases[] = {
        {TextAnchor::UpperLeft, 0, 0},          {TextAnchor::UpperCenter, 0.5f, 0},
        {TextAnchor::UpperRight, 1, 0},         {TextAnchor::MiddleLeft, 0, 0.5f},
        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 1},          {TextAnchor::LowerCenter, 0.5f, 1},
        {TextAnchor::LowerRight, 1, 1},
    };
    for (const auto& [anchor, x, y] : cases) {
        settings.alignment = anchor;
        TextLayout layout;
        layout.Update(settings);
        ASSERT_EQ(layout.Quads().size(), reference.Quads().size());
        for (std::size_t i = 0; i < layout.Quads().size(); ++i) {
            // The shift is rounded down to a whole number: 201 free with a share of 0.5 moves the
            // block by 100. Checking each glyph, not just the first, shows that the block moves as
            // one piece.
            EXPECT_EQ(layout.Quads()[i].left - reference.Quads()[i].left, std::floor(freeX * x));
            EXPECT_EQ(layout.Quads()[i].top - reference.Quads()[i].top, std::floor(freeY * y));
        }
    }
    // Centred lines of different widths share their middle, not their left edge.
    settings = Settings("iii\nWWWWWW");
    settings.alignment = TextAnchor::UpperCenter;
    TextLayout twoLines;
    twoLines.Update(settings);
    const auto quads = twoLines.Quads();
    // Three letters and six make nine quads, as the line break gets none. Quads 0 to 2 are
    // therefore the first line and 3 to 8 the second.
    ASSERT_EQ(quads.size(), 9u);
    const float firstMiddle = (quads[0].left + quads[2].right) / 2,
                secondMiddle = (quads[3].left + quads[8].right) / 2;
    EXPECT_NEAR(firstMiddle, secondMiddle, 3.0f);
    EXPECT_GT(quads[0].left, quads[3].left);
    EXPECT_GT(quads[3].top, quads[0].top) << "the second line is below the first";
}

// Guards against a preferred size that ignores text, wrapping or line spacing.
TEST(TextLayout, PreferredSizeGrowsWithTheText) {
    float lastWidth = 0;
    for (const char* text : {"a", "ab", "ab cd", "ab cd 中文"}) {
        TextLayout layout;
        layout.Update(Settings(text));
        EXPECT_GT(layout.PreferredWidth(), lastWidth) << text;
        lastWidth = layout.PreferredWidth();
    }
    float lastHeight = 0;
    int lastLines = 0;
    for (const char* text : {"中文", "中文中文中文中文", "中文中文中文中文中文中文中文中文"}) {
        auto settings = Settings(text);
        // Room for about five Han characters at size 24, so the first text stays on one line and
        // the longer ones wrap.
        settings.width = 24 * 5;
        TextLayout layout;
        layout.Update(settings);
        EXPECT_GT(layout.PreferredHeight(), lastHeight) << text;
        EXPECT_GT(layout.LineCount(), lastLines) << text;
        // PreferredWidth is what the text would need without wrapping, so a text that took several
        // lines has to report more than the 120 it was given.
        EXPECT_TRUE(layout.LineCount() == 1 || layout.PreferredWidth() > settings.width) << "unwrapped width";
        lastHeight = layout.PreferredHeight();
        lastLines = layout.LineCount();
    }
    auto settings = Settings("one\ntwo\nthree");
    TextLayout single, double_;
    single.Update(settings);
    settings.lineSpacing = 2;
    double_.Update(settings);
    EXPECT_GT(double_.PreferredHeight(), single.PreferredHeight());
    TextLayout empty;
    empty.Update(Settings(""));
    // Empty text counts as no line at all, not as one blank line, and so takes no height.
    EXPECT_EQ(empty.LineCount(), 0);
    EXPECT_EQ(empty.PreferredHeight(), 0);
}

// Guards against lines drawn below the rectangle when it truncates, or dropped when it overflows.
TEST(TextLayout, TruncatesLinesBelowTheRectangleUnlessItOverflows) {
    auto settings = Settings("one\ntwo\nthree\nfour\nfive\nsix");
    // A very tall rectangle first shows how high all six lines are. Half of that height then has
    // to cut some lines and keep others.
    settings.height = 10000;
    TextLayout full;
    full.Update(settings);
    settings.height = full.PreferredHeight() / 2;
    TextLayout truncated, overflowing;
    truncated.Update(settings);
    settings.verticalOverflow = VerticalOverflow::Overflow;
    overflowing.Update(settings);
    // Truncation drops quads, not lines: the count stays at six although fewer are drawn.
    EXPECT_EQ(truncated.LineCount(), 6);
    EXPECT_LT(truncated.Quads().size(), full.Quads().size());
    EXPECT_GT(truncated.Quads().size(), 0u);
    for (const auto& quad : truncated.Quads()) EXPECT_LE(quad.bottom, settings.height + 1);
    EXPECT_EQ(overflowing.Quads().size(), full.Quads().size());
}

// Guards against rebuilding text every frame, and against missing a change that matters.
TEST(TextLayout, RebuildsOnlyWhenItsSettingsChange) {
    const auto base = Settings("Score: 100");
    // Each entry changes one setting, so a field that Update forgets to compare fails on its own
    // entry. The new value has to differ from the one in `base`, or no rebuild would be due. A new
    // field in TextSettings that affects the layout needs an entry here.
    const std::function<void(TextSettings&)> changes[] = {
        [](TextSettings& s) { s.text = "Score: 101"; },
        [](TextSettings& s) { s.size = 25; },
        [](TextSettings& s) { s.width = 200; },
        [](TextSettings& s) { s.height = 50; },
        [](TextSettings& s) { s.alignment = TextAnchor::MiddleCenter; },
        [](TextSettings& s) { s.horizontalOverflow = HorizontalOverflow::Overflow; },
        [](TextSettings& s) { s.verticalOverflow = VerticalOverflow::Overflow; },
        [](TextSettings& s) { s.lineSpacing = 1.5f; },
        [](TextSettings& s) { s.richText = false; },
        [](TextSettings& s) {
            s.color = {1, 0, 0, 1};
        },
        [](TextSettings& s) { s.outline = 1; },
        [](TextSettings& s) {
            s.outlineColor = {1, 1, 0, 1};
        },
        [](TextSettings& s) { s.font = nullptr; },
    };
    for (const auto& change : changes) {
        TextLayout layout;
        EXPECT_TRUE(layout.Update(base));
        EXPECT_FALSE(layout.Update(base));
        auto changed = base;
        change(changed);
        EXPECT_TRUE(layout.Update(changed));
        EXPECT_FALSE(layout.Update(changed));
        // Four updates but two rebuilds: one for `base` and one for the change.
        EXPECT_EQ(layout.RebuildCount(), 2u);
    }

    // A steady frame of many labels lays out nothing.
    std::vector<TextLayout> labels(20);
    std::vector<TextSettings> settings;
    settings.reserve(20);
    for (int i = 0; i < 20; ++i) settings.push_back(Settings("label " + std::to_string(i)));
    // This first pass lays out each label and puts its glyphs in the atlas, so the counters are
    // read only afterwards. The 60 frames of 20 labels then make 1200 updates that may move
    // neither counter.
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i].Update(settings[i]);
    const auto before = TextLayout::TotalRebuilds();
    const auto atlasVersion = SystemFont().Atlas().Version();
    for (int frame = 0; frame < 60; ++frame)
        for (std::size_t i = 0; i < labels.size(); ++i) labels[i].Update(settings[i]);
    EXPECT_EQ(TextLayout::TotalRebuilds(), before);
    EXPECT_EQ(SystemFont().Atlas().Version(), atlasVersion);
}

// Guards against a thickened face drawn over the fill, in the outline's colour, or not at all.
TEST(TextLayout, ThickenedFaceLiesBetweenOutlineAndFill) {
    auto settings = Settings("H");
    settings.color = {1, 0, 0, 1};
    settings.outline = 1;
    settings.dilate = 3;
    TextLayout layout;
    layout.Update(settings);
    const auto quads = layout.Quads();
    // One letter gives three quads, ordered from back to front: outline, thickened face, fill.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, settings.outlineColor);
    EXPECT_EQ(quads[1].color, settings.color);
    EXPECT_EQ(quads[2].color, settings.color);
    // Three on each side would make the face 6 wider than the fill. Asking for more than 4 leaves
    // room for rounding.
    EXPECT_GT(quads[1].right - quads[1].left, quads[2].right - quads[2].left + 4) << "3 pixels each side";
    EXPECT_LT(quads[1].left, quads[2].left);
}
