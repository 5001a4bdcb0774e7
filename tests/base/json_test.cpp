#include "base/json.h"
#include "base/error.h"

#include <gtest/gtest.h>

using namespace base;

// Deep documents would overflow the stack when they are later copied or printed.
TEST(ParseJson, RefusesDeepNestingAndNamesTheSource) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    try {
        ParseJson(deep, "deep.json");
        FAIL() << "deep nesting was accepted";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("deep.json"), std::string::npos);
    }
    EXPECT_NO_THROW(ParseJson(std::string(100, '[') + std::string(100, ']'), "shallow"));
}

TEST(ParseJson, BadSyntaxIsAFormatError) {
    const char* cases[] = {"", "{", "[1,]", "{\"a\" 1}", "nul"};
    for (const auto* text : cases) EXPECT_THROW(ParseJson(text, "case"), FormatError) << text;
}

TEST(DumpJson, ReplacesInvalidUtf8InsteadOfThrowing) {
    const Json value = std::string(
        "a\xff"
        "b");
    EXPECT_NO_THROW(DumpJson(value));
}
