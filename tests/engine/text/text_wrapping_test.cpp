/*
 * Checks where lines break, through TextLayout for line counts and quad edges, and through
 * BreakLines for the exact characters of each line. The widths that matter are measured with the
 * same font and size, so a case can sit right where a text just fits or just fails to.
 */
#include "engine/text/line_breaker.h"
#include "engine/text/text_layout.h"
#include "system_font.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using text_testing::SystemFont;

namespace {

// Measuring and breaking have to use the same size, or the results of Width would not fit what
// Lines breaks.
constexpr int Size = 20;

TextSettings Settings(std::string text, float width) {
    return {.text = std::move(text), .font = &SystemFont(), .size = Size, .width = width, .height = 1000};
}

// The width a text needs on one line, as the layout measures it.
float Width(const std::string& text) {
    TextLayout layout;
    layout.Update(Settings(text, 10000));
    return layout.PreferredWidth();
}

// Rich text is off, so tags would count as plain characters. Each line is an index range into
// `characters` whose end is not included.
std::vector<std::u32string> Lines(std::u32string_view text, float width) {
    const auto characters = ApplyRichText(text, {}, false);
    std::vector<std::u32string> lines;
    for (const auto& line : BreakLines(characters, SystemFont(), Size, width)) {
        lines.emplace_back();
        for (auto i = line.begin; i < line.end; ++i) lines.back().push_back(characters[i].character);
    }
    return lines;
}

}  // namespace

// Guards against breaking inside Latin words, not breaking CJK text at all, or overfilling a line.
TEST(TextWrapping, CountsLinesByWidth) {
    // Stands for the width of any Han character below: four times it holds four, one less pushes
    // the last to a second line, and 2.5 times it holds two per line.
    const float han = Width("中");
    const struct {
        std::string text;
        float width;
        int lines;
    } cases[] = {
        {"hello world", Width("hello world"), 1},
        {"hello world", Width("hello world") - 1, 2},
        {"hello world again", Width("hello world") + 1, 2},
        {"hello world again", std::max({Width("hello"), Width("world"), Width("again")}), 3},
        {"supercalifragilistic", Width("super"), 4},  // a word longer than the width breaks inside
        {"中文字符", han * 4, 1},
        {"中文字符", han * 4 - 1, 2},
        {"中文字符", han * 2.5f, 2},
        {"中文字符", han, 4},
        {"Hello世界", Width("Hello") + han, 2},
        {"Hello世界", Width("Hello世界"), 1},
        {"Hello 世界 world", Width("Hello 世界"), 2},
        {"one\ntwo", 10000, 2},
        {"one\n\nthree", 10000, 3},
        {"", 100, 0},
    };
    for (const auto& [text, width, lines] : cases) {
        auto settings = Settings(text, width);
        TextLayout layout;
        layout.Update(settings);
        EXPECT_EQ(layout.LineCount(), lines) << text << " at " << width;
        for (const auto& quad : layout.Quads()) EXPECT_LE(quad.right, width + 2) << text << " at " << width;
        settings.horizontalOverflow = HorizontalOverflow::Overflow;
        TextLayout unwrapped;
        unwrapped.Update(settings);
        // Without wrapping only line breaks count: "one\n\nthree" has two, so 2 + 1 = 3 lines,
        // while empty text gives 0 + 0.
        EXPECT_EQ(unwrapped.LineCount(), int(std::count(text.begin(), text.end(), '\n')) + !text.empty())
            << text;
    }
}

// Guards against a line starting with closing punctuation, ending with an opening one, or a space.
TEST(TextWrapping, KeepsPunctuationWithItsWord) {
    const float han = Width("中");
    // A mark that may not start a line takes the character before it along: with room for two, the
    // comma would open the second line, so 文 moves down with it. A space stays at the end of the
    // line it closes.
    const struct {
        std::u32string_view text;
        float width;
        std::vector<std::u32string> lines;
    } cases[] = {
        {U"中文，中文", han * 2, {U"中", U"文，", U"中文"}},
        {U"你好。", han * 2, {U"你", U"好。"}},
        {U"他说（你好）", han * 3, {U"他说", U"（你", U"好）"}},
        {U"ab cd", float(Width("ab c")), {U"ab ", U"cd"}},
    };
    for (const auto& [text, width, lines] : cases) EXPECT_EQ(Lines(text, width), lines);
}
