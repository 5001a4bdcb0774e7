#include "base/text.h"
#include "base/bytes.h"

#include <gtest/gtest.h>

using namespace base;

TEST(IsValidUtf8, AcceptsWellFormedAndRefusesBrokenSequences) {
    const std::pair<std::string_view, bool> cases[] = {
        {"plain", true},     {"金币", true},          {"\xF0\x9F\x98\x80", true},  {"\xC3", false},
        {"\xC0\xAF", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"a\xFF", false},
        {"\xE4\xB8", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidUtf8(text), valid) << ToHex(AsBytes(text));
}

TEST(Text, CaseAndSplitHelpers) {
    EXPECT_EQ(ToLowerAscii("Assets/HotAssets/UI.PNG"), "assets/hotassets/ui.png");
    EXPECT_TRUE(EqualsIgnoreCaseAscii("True", "tRUE"));
    EXPECT_EQ(ReplaceAll("ui.login.Panel", ".", "/"), "ui/login/Panel");
    EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(FromHex("00ff10"), (Bytes{0, 255, 16}));
}
