/*
 * Checks JSON lookups and conversions, record mapping, the save file and the tolerant field
 * extractor. Most lookups run against one shared table, either as text or as a parsed value, and
 * follow keys and indexes down to a typed result. Bad text, paths and indexes raise a format
 * error, while values of the wrong kind raise a type error. The extractor works apart from this
 * and mostly answers with empty text.
 */
#include "host/foundation/json_utils.h"
#include "base/error.h"
#include "base/files.h"
#include "engine/device/platform.h"
#include "host/foundation/simple_json_parser.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace host;
using Ints = JsonUtils::IntArray;
using Ints2 = JsonUtils::IntArray2;

TEST(JsonUtils, ArrayConversionsCutSkipAndSplit) {
    // The second argument is an upper bound, not a required length: 5 leaves the three elements as
    // they are, 2 cuts the last one.
    EXPECT_EQ(JsonUtils::JsonString2IntArray("[1, 2, 3]", 5), (Ints{1, 2, 3}));
    EXPECT_EQ(JsonUtils::JsonString2IntArray("[1, 2, 3]", 2), (Ints{1, 2}));
    // Turns rows into two columns, first elements and second elements. Anything after the second
    // is ignored, which is why the 7 is absent.
    EXPECT_EQ(JsonUtils::JsonString2SplitIntArray2("[[1, 2], [3, 4], [5, 6, 7]]"),
              (Ints2{{1, 3, 5}, {2, 4, 6}}));
    // Skipping counts rows from the front; the empty last row is kept as an empty array.
    EXPECT_EQ(JsonUtils::JsonString2IntArray2Skip("[[1], [2, 3], []]", 1), (Ints2{{2, 3}, {}}));
    EXPECT_EQ(JsonUtils::JsonString2Int("[7, 8]"), 7);
    EXPECT_EQ(JsonUtils::JsonStringGetIntArray2("[0, [[1], [2]]]", 1), (Ints2{{1}, {2}}));
    // A text element comes back without its quotes, any other kind as compact JSON, so the space
    // in the object disappears.
    EXPECT_EQ(JsonUtils::JsonStringGetElementString(R"(["a", {"b": 1}, 2.5])", 0), "a");
    EXPECT_EQ(JsonUtils::JsonStringGetElementString(R"(["a", {"b": 1}, 2.5])", 1), R"({"b":1})");
    // A null is no text, not the empty one, and keeps its place.
    EXPECT_EQ(JsonUtils::JArray2StringArray(base::Json::parse(R"(["x", null, 3, ""])")),
              (JsonUtils::StringArray{"x", std::nullopt, "3", ""}));
    EXPECT_EQ(JsonUtils::JsonString2StringArray2(R"([["a"], ["b", "c"]])"),
              (JsonUtils::StringArray2{{"a"}, {"b", "c"}}));
    EXPECT_TRUE(JsonUtils::JsonStringGetJObjectContains(R"([{}, {"k": null}])", 1, "k"));
    EXPECT_EQ(JsonUtils::JsonStringGetJObjectGetIntArray(R"([{"k": [4]}])", 0, "k"), (Ints{4}));
}

// Grid appears twice with different depths: two levels at the top and three under Nested. A lookup
// that takes the wrong path therefore gives a different result instead of passing by chance.
constexpr std::string_view table = R"({
  "Id": 12, "Name": "Shop", "Empty": null, "Flags": [1, 2, 3], "Grid": [[1, 2], [3], [4, 5]],
  "Words": [["a", "b"], ["c"]], "Cube": [[[1]], [[2], [3]]], "Nested": {"Rows": [10, 20], "Grid": [[[1]], [[2], [3]]], "Deep": {"Leaf": "x"}}
})";

TEST(JsonUtils, ObjectLookupsFollowTheirPaths) {
    const auto json = JsonUtils::Deserialize(table);
    EXPECT_TRUE(JsonUtils::JObjectStringContains(table, "Empty"));      // a member holding null exists
    EXPECT_FALSE(JsonUtils::JObjectContains(json, "Missing", "Rows"));  // no failure for a missing first key
    EXPECT_TRUE(JsonUtils::JObjectContains(json, "Nested", "Rows"));
    EXPECT_EQ(JsonUtils::JObjectStringGetInt(table, "Id"), 12);
    EXPECT_EQ(JsonUtils::JObjectGetString(json, "Name"), "Shop");
    EXPECT_EQ(JsonUtils::JObjectGetString(json, "Flags"), "[1,2,3]");
    EXPECT_EQ(JsonUtils::JObjectGetIntArrayElement(json, "Flags", 2), 3);
    // The same row is reached in two ways: skipping two rows keeps it wrapped as {{4, 5}}, while
    // index 2 returns it flat as {4, 5}.
    EXPECT_EQ(JsonUtils::JObjectGetIntArray2Skip(json, "Grid", 2), (Ints2{{4, 5}}));
    EXPECT_EQ(JsonUtils::JObjectGetIntArray(json, "Grid", 2), (Ints{4, 5}));
    EXPECT_EQ(JsonUtils::JObjectGetStringArray2(json, "Words"), (JsonUtils::StringArray2{{"a", "b"}, {"c"}}));
    EXPECT_EQ(JsonUtils::JObjectGetIntArrayElement2(json, "Cube", 1), (Ints2{{2}, {3}}));
    EXPECT_EQ(JsonUtils::JObjectStringGetObjectGetIntArray(table, "Nested", "Rows"), (Ints{10, 20}));
    EXPECT_EQ(JsonUtils::JObjectGetObjectGetIntArrayElement(json, "Nested", "Rows", 1), 20);
    EXPECT_EQ(JsonUtils::JObjectGetObjectGetIntArrayElement2(json, "Nested", "Grid", 1), (Ints2{{2}, {3}}));
    EXPECT_EQ(JsonUtils::JObjectGetString3(json, "Nested", "Deep", "Leaf"), "x");
    EXPECT_EQ(JsonUtils::JObjectGetObject(json, "Nested")["Rows"][0], 10);
    // A missing object yields a null value, unlike a missing integer, which raises.
    EXPECT_TRUE(JsonUtils::JObjectGetObject(json, "Missing").is_null());
    EXPECT_EQ(JsonUtils::JObjectGetString(json, "Empty"), std::nullopt);
}

// Guards against undefined behaviour on data of the wrong shape: each must raise to the caller.
TEST(JsonUtils, WrongShapesRaise) {
    const auto json = JsonUtils::Deserialize(table);
    // Each call is stored under a name so that a failing expectation tells which shape did not
    // raise. The lambdas refer to the local json and run before it goes out of scope.
    const std::pair<const char*, std::function<void()>> formatCases[] = {
        {"bad text", [] { JsonUtils::JsonString2IntArray("[1, 2"); }},
        {"missing key", [&] { JsonUtils::JObjectGetInt(json, "Missing"); }},
        {"missing nested key", [&] { JsonUtils::JObjectGetString2(json, "Nested", "Missing"); }},
        {"index past the end", [&] { JsonUtils::JObjectGetIntArrayElement(json, "Flags", 3); }},
        {"negative index", [] { JsonUtils::JsonStringGetIntArray("[[1]]", -1); }},
        {"first of empty", [] { JsonUtils::JsonString2Int("[]"); }},
        {"short pair", [] { JsonUtils::JsonString2SplitIntArray2("[[1]]"); }},
    };
    for (const auto& [name, call] : formatCases) EXPECT_THROW(call(), base::FormatError) << name;
    // These values are found but have the wrong kind. 4294967296 is 2 to the power of 32 and must
    // raise instead of wrapping to 0.
    const std::pair<const char*, std::function<void()>> typeCases[] = {
        {"text as integer", [&] { JsonUtils::JObjectGetInt(json, "Name"); }},
        {"null as integer", [&] { JsonUtils::JObjectGetInt(json, "Empty"); }},
        {"float as integer", [] { JsonUtils::JsonString2Int("[1.5]"); }},
        {"beyond 32 bits", [] { JsonUtils::JsonString2Int("[4294967296]"); }},
        {"object as array", [&] { JsonUtils::JObjectGetIntArray(json, "Nested"); }},
        {"array as object", [] { JsonUtils::JObjectStringContains("[1]", "a"); }},
    };
    for (const auto& [name, call] : typeCases) EXPECT_THROW(call(), base::TypeError) << name;
    // Skipping more rows than there are, 2 of 1, is the caller's mistake and has its own error
    // type.
    EXPECT_THROW(JsonUtils::JsonString2IntArray2Skip("[[1]]", 2), base::ArgumentError);
}

namespace {
// A record is mapped through Fields(), which pairs each JSON key with a member pointer. Renaming a
// key there changes the stored format.
struct Saved {
    int level = 0;
    std::string name;
    static constexpr auto Fields() {
        return std::tuple{base::Field{"level", &Saved::level}, base::Field{"name", &Saved::name}};
    }
};
}  // namespace

TEST(JsonUtils, RecordsMapByFieldsAndTheSaveFileIsReplacedWhole) {
    EXPECT_EQ(JsonUtils::Serialize(Saved{3, "ab"}), R"({"level":3,"name":"ab"})");
    // The level key is absent, and the record is still made. The result is a pointer because empty
    // text yields no record at all, as the next check shows.
    EXPECT_EQ(JsonUtils::Deserialize<Saved>(R"({"name": "x"})")->name, "x");
    EXPECT_EQ(JsonUtils::Deserialize<Saved>(""), nullptr);
    EXPECT_TRUE(JsonUtils::Deserialize("").is_null());

    testing_support::TempFolder folder;
    engine::Platform platform(engine::DeviceProfile{},
                              engine::AppPaths{.data = folder.Path(), .appData = folder.Path()});
    // Load and the one-argument Save find their file through the installed platform, so this must
    // come before them.
    engine::Platform::Install(&platform);
    EXPECT_THROW(JsonUtils::Load(), base::IoError);
    JsonUtils::Save(std::string_view("{\"a\": 1, \"long\": true}"));
    // The second text is shorter than the first, so leftover bytes would show if the old content
    // were only overwritten in place.
    JsonUtils::Save(std::string_view("{}"));
    EXPECT_EQ(base::ReadFileText(folder / "SaveData.json"), "{}");
    EXPECT_EQ(JsonUtils::Load(), "{}");
    JsonUtils::Save(Saved{1, "n"}, folder / "other.json");
    EXPECT_EQ(base::ReadFileText(folder / "other.json"), R"({"level":1,"name":"n"})");
    // The platform is a local object, so it is uninstalled before it goes out of scope.
    engine::Platform::Install(nullptr);
}

TEST(SimpleJsonParser, ExtractsTolerantly) {
    // An unquoted value ends at a comma or closing brace and loses the blanks around it. An
    // unterminated value gives the same empty text as a missing key, so the result alone cannot
    // tell the two apart.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"EventType": 5})", "5"},         // letter case ignored, brace not taken
        {R"({"eventType": "a\"b"})", "a\\"},  // a quoted value ends at the next quote
        {R"({"eventType":  7 , "x": 1})", "7"},
        {R"({"eventType": ""})", ""},
        {R"({"eventType": "open)", ""},
        {R"({"eventType": 7)", ""},  // no end in sight
        {R"({"other": 1})", ""},
    };
    for (const auto& [json, value] : cases)
        EXPECT_EQ(SimpleJsonParser::ExtractFieldFromJson(json, "eventType"), value) << json;
    // Text that ends in blanks right after the colon has no value to start on, and this case
    // raises instead of giving empty text.
    EXPECT_THROW(SimpleJsonParser::ExtractFieldFromJson(R"({"eventType":  )", "eventType"),
                 base::FormatError);
    EXPECT_EQ(SimpleJsonParser::ExtractEventTypeFromJson(R"({"eventType": 12})"), 12);
    // A missing event type gives -1, but one that is present and not a number raises.
    EXPECT_EQ(SimpleJsonParser::ExtractEventTypeFromJson(R"({"other": 12})"), -1);
    EXPECT_THROW(SimpleJsonParser::ExtractEventTypeFromJson(R"({"eventType": "x"})"), base::FormatError);
}
