/*
 * Checks the modules added by OpenBuiltinModules, mostly the JSON encoder and decoder, by running
 * short Lua snippets and comparing the outcome in C++. The fixture opens the modules and stores
 * the JSON one in the global json before a test body runs. Eval brings a script value back as a
 * C++ type, and ErrorOf gives the message of a snippet that raises.
 */
#include "lua/builtin_modules.h"
#include "lua/script_fixture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing_support::ScriptTest;

namespace {

class BuiltinModulesTest : public ScriptTest {
public:
    BuiltinModulesTest() {
        lua::OpenBuiltinModules(env);
        Run("json = require 'rapidjson'");
    }
};

}  // namespace

TEST_F(BuiltinModulesTest, EncodesByTheShapeOfTheTable) {
    // A plain table with a gap, such as keys 1 and 3, becomes an object with string keys, while
    // json.array keeps positions and writes the hole as null. An empty table encodes as an object
    // unless it came from json.array.
    const std::pair<const char*, const char*> cases[] = {
        {"{}", "{}"},
        {"json.array()", "[]"},
        {"json.object({})", "{}"},
        {"{1, 2, 3}", "[1,2,3]"},
        {"{[1] = 'a', [3] = 'c'}", R"({"1":"a","3":"c"})"},
        {"{b = 1, a = {json.null, true}}", R"({"a":[null,true],"b":1})"},
        {"json.array({1, nil, 3})", "[1,null,3]"},
        {"{9007199254740993, math.maxinteger, math.mininteger}",
         "[9007199254740993,9223372036854775807,-9223372036854775808]"},
        {"{1.5, 2.0}", "[1.5,2.0]"},
        {"'tab\\tquote\"'", R"("tab\tquote\"")"},
    };
    for (const auto& [table, expected] : cases)
        EXPECT_EQ(Eval<std::string>("json.encode(" + std::string(table) + ")"), expected) << table;
    EXPECT_EQ(Eval<std::string>("json.encode({a = {1}}, {pretty = true, sort_keys = true})"),
              "{\n    \"a\": [\n        1\n    ]\n}");
}

TEST_F(BuiltinModulesTest, DecodesExactlyAndReencodesTheSame) {
    // These texts are already in the encoder's own output form, so string equality proves the
    // round trip. The empty array and empty object must stay distinct, and 1.0 must not turn into
    // 1.
    const char* documents[] = {
        R"({"a":[],"b":{},"c":[{}],"d":null})",
        R"([9007199254740993,-9223372036854775808,9223372036854775807])",
        R"([0.1,1.0,1e+300,"é"])",
    };
    for (const char* document : documents) {
        // The long bracket lets the quotes in the JSON reach Lua without escaping.
        Run(std::string("text = [==[") + document + "]==]");
        EXPECT_EQ(Eval<std::string>("json.encode(json.decode(text))"), document);
    }
    // This number is 2^53 + 1, which a double cannot hold; passing through one would give
    // 9007199254740992.
    EXPECT_TRUE(Eval<bool>("json.decode('[9007199254740993]')[1] == 9007199254740993"));
    EXPECT_TRUE(Eval<bool>(
        "math.type(json.decode('[1]')[1]) == 'integer' and math.type(json.decode('[1.0]')[1]) == 'float'"));
    // A Lua table cannot store nil under a key, so null decodes to the marker json.null and the
    // key k survives.
    EXPECT_TRUE(
        Eval<bool>("json.decode('null') == json.null and json.decode('{\"k\":null}').k == json.null"));
}

// Content and server replies are outside input: bad or hostile JSON must be a result, not a crash.
TEST_F(BuiltinModulesTest, BadInputIsAnErrorNeverACrash) {
    Run("deep = string.rep('[', 100000) .. string.rep(']', 100000)");
    // Failure is two results, nil and a message; select('#') counts them both.
    EXPECT_TRUE(Eval<bool>("select('#', json.decode(deep)) == 2 and json.decode(deep) == nil"));
    EXPECT_THAT(Eval<std::string>("select(2, json.decode(deep))"), HasSubstr("deeper"));
    EXPECT_TRUE(Eval<bool>("json.decode('{\"a\":') == nil"));
    // Lua turns the escape into the single byte 0xFF, which never occurs in valid UTF-8.
    EXPECT_TRUE(Eval<bool>("json.decode('\"\\xff\"') == nil"));

    // Encoding raises an error where decoding returned nil, hence ErrorOf from here on.
    EXPECT_THAT(ErrorOf("local t = {} t.self = t json.encode(t)"), HasSubstr("contains itself"));
    EXPECT_THAT(ErrorOf("json.encode({'\\xff'})"), HasSubstr("not UTF-8"));
    EXPECT_THAT(ErrorOf("json.encode({0/0})"), HasSubstr("NaN"));
    EXPECT_THAT(ErrorOf("json.encode({print})"), HasSubstr("cannot encode a function"));
    // This table has no cycle, so it is the depth limit that stops it and not the check for a
    // table inside itself.
    EXPECT_THAT(ErrorOf("local t = {} for i = 1, 100000 do t = {t} end json.encode(t)"), HasSubstr("deeper"));
}

TEST_F(BuiltinModulesTest, LoadsAndDumpsFiles) {
    testing_support::TempFolder folder;
    const std::string path = (folder / "save.json").string();
    // The assert turns a nil or false result from dump into a script error.
    Run("assert(json.dump({coins = 9007199254740993, flags = json.array()}, '" + path + "'))");
    EXPECT_EQ(Eval<std::string>("json.encode(json.load('" + path + "'))"),
              R"({"coins":9007199254740993,"flags":[]})");
    EXPECT_TRUE(Eval<bool>("json.load('" + (folder / "missing.json").string() + "') == nil"));
}

TEST_F(BuiltinModulesTest, LpegLoadsAndMatches) {
    Run("lpeg = require 'lpeg'");
    // Without captures, match returns the position after the match: the four digits fill positions
    // 1 to 4, so 5.
    EXPECT_EQ(Eval<int>("lpeg.match(lpeg.R('09')^1, '2024-01')"), 5);
    EXPECT_EQ(Eval<std::string>("lpeg.match(lpeg.C(lpeg.R('az')^1) * '=', 'key=value')"), "key");
    EXPECT_TRUE(Eval<bool>("lpeg.match(lpeg.P('x'), 'y') == nil"));
    EXPECT_THAT(ErrorOf("lpeg.match(lpeg.P(1) ^ {}, 'a')"), HasSubstr("bad argument"));
}
