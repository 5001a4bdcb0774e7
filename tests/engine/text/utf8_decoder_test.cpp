/*
 * Checks how broken UTF-8 becomes visible text, first in DecodeUtf8ForDisplay alone and then in a
 * TextLayout, which has to draw the replacement character and log a warning.
 */
#include "engine/text/utf8_decoder.h"
#include "base/log.h"
#include "engine/text/text_layout.h"
#include "system_font.h"

#include <gtest/gtest.h>

using namespace engine;

// Guards against bad bytes crashing the layout, vanishing, or swallowing the good letter after them.
TEST(Utf8Decoder, ReplacesEachIllFormedSequenceOnce) {
    // Some literals are split because \x takes in all hex digits that follow: without the split,
    // the letter b after FF would become part of the escape.
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"plain", U"plain"},
        {"中文", U"中文"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xE4\xB8", U"\uFFFD"},  // cut short at the end
        {"\xE4\xB8"
         "a",
         U"\uFFFDa"},                                       // cut short before a letter
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"中\x80文", U"中\uFFFD文"},
    };
    // E4 B8 is a valid start and gives one mark, but A0 may not follow ED, so ED A0 80 gives one
    // for each byte.
    for (const auto& [bytes, expected] : cases) {
        const auto decoded = DecodeUtf8ForDisplay(bytes);
        EXPECT_EQ(decoded.codePoints, expected) << bytes;
        EXPECT_EQ(decoded.replacedInvalid, expected.find(U'\uFFFD') != std::u32string_view::npos) << bytes;
    }
}

TEST(Utf8Decoder, LayoutDrawsTheReplacementAndWarnsOnce) {
    std::vector<std::string> warnings;
    const int sink = base::log::AddSink([&](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Warning) warnings.emplace_back(line);
    });
    base::log::SetConsoleEnabled(false);
    TextLayout first, second;
    first.Update({.text = "ok\xFFok", .font = &text_testing::SystemFont()});
    second.Update({.text = "\xC3", .font = &text_testing::SystemFont()});
    // Removed before the first ASSERT, which returns on failure and would leave the sink writing
    // to a dead vector.
    base::log::RemoveSink(sink);
    ASSERT_EQ(first.Quads().size(), 5u);
    EXPECT_EQ(first.Quads()[2].character, U'\uFFFD');
    EXPECT_EQ(warnings.size(), 1u);
}
