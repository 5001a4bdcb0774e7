#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "system_font.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const base::Color White{1, 1, 1, 1};
const base::Color Red{1, 0, 0, 1};
const base::Color Green{0, 128.0f / 255, 0, 1};
const base::Color HalfBlue{0, 0, 1, 128.0f / 255};

std::u32string Plain(const std::vector<StyledCharacter>& characters) {
    std::u32string text;
    for (const auto& c : characters) text.push_back(c.character);
    return text;
}

}  // namespace

// Guards against colours leaking past their closing tag or a nested tag not restoring the outer one.
TEST(RichText, ColoursTheGlyphsBetweenItsTags) {
    TextSettings settings{
        .text = "a<color=#FF0000>b<color=green>c</color>d<b>e</b></color>f<COLOR=#0000ff80>g</color>",
        .font = &text_testing::SystemFont(),
        .width = 500};
    TextLayout layout;
    layout.Update(settings);
    const std::pair<char32_t, base::Color> expected[] = {
        {U'a', White}, {U'b', Red}, {U'c', Green}, {U'd', Red}, {U'e', Red}, {U'f', White}, {U'g', HalfBlue}};
    const auto quads = layout.Quads();
    ASSERT_EQ(quads.size(), std::size(expected));
    for (std::size_t i = 0; i < quads.size(); ++i) {
        EXPECT_EQ(quads[i].character, expected[i].first);
        EXPECT_EQ(quads[i].color, expected[i].second) << "glyph " << i;
    }

    const auto styled = ApplyRichText(U"x<b>y</b>z", White, true);
    ASSERT_EQ(Plain(styled), U"xyz");
    EXPECT_FALSE(styled[0].bold);
    EXPECT_TRUE(styled[1].bold);
    EXPECT_FALSE(styled[2].bold);

    settings.richText = false;
    layout.Update(settings);
    EXPECT_EQ(layout.Quads()[1].character, U'<') << "without rich text the tags are text";
}

// Guards against a typo in mark-up swallowing characters: what is not a whole tag pair shows as typed.
TEST(RichText, ShowsBadOrUnmatchedTagsAsText) {
    const std::u32string_view cases[] = {
        U"<color=red>open",
        U"closed</color>",
        U"<colour=red>x</colour>",
        U"<color=#12>x</color>",
        U"<color=#GGGGGG>x</color>",
        U"<color=>x</color>",
        U"<b>bold forever",
        U"a < b > c",
        U"<color=red x",
        U"<color=<b>>x</b>",
        U"<color=красный>x</color>",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto text = cases[i];
        const auto styled = ApplyRichText(text, White, true);
        std::u32string shown = Plain(styled);
        // Only a properly paired tag may disappear; "<b>" pairs inside one case above.
        if (text == U"<color=<b>>x</b>") {
            EXPECT_EQ(shown, U"<color=>x");
            continue;
        }
        EXPECT_EQ(shown, text) << "case " << i;
        for (const auto& c : styled) EXPECT_EQ(c.color, White);
    }
    // An opening tag without a partner stays text, and the pair around it still applies.
    const auto styled = ApplyRichText(U"<color=red><b>x</color>", White, true);
    EXPECT_EQ(Plain(styled), U"<b>x");
    EXPECT_EQ(styled.back().color, Red);
    EXPECT_FALSE(styled.back().bold);
}

TEST(RichText, ReadsHexAndNamedColours) {
    const std::pair<std::u32string_view, std::optional<base::Color>> cases[] = {
        {U"#ff0000", Red}, {U"#FF0000FF", Red}, {U"\"#0000ff80\"", HalfBlue},
        {U"red", Red},     {U"White", White},   {U"#ff00", {}},
        {U"#ff0000f", {}}, {U"blurple", {}},    {U"", {}},
    };
    for (const auto& [value, color] : cases) EXPECT_EQ(ParseTagColor(value), color);
}
