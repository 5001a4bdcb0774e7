/*
 * Checks the boundary between Lua scripts and bound C++ types: conversion in both directions,
 * error texts, member lookup, live views on containers, object lifetime and the class catalog. The
 * fixture binds a set of test types, and each case runs short snippets through Run, Eval and
 * ErrorOf. Globals set by one snippet stay for the next ones in the same case, which lets C++
 * fetch an object a script made, change it and look again from the script. Cases that are just an
 * expression and its outcome go through ExpectCases as a table.
 */
#include "base/vector.h"
#include "lua/bound_types.h"
#include "lua/class_catalog.h"
#include "lua/script_fixture.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using namespace testing_support;

namespace {

class BindingTest : public ScriptTest {
protected:
    // The types must be bound before a snippet names them through Host or Engine.
    BindingTest() { BindTestTypes(env); }

    // Makes a C++ object a Lua global by reference, so script and test work on the same object.
    // lua_setglobal pops the pushed value and leaves the stack as it was.
    template <class T>
    void SetGlobal(const char* name, T& object) {
        lua::PushReference(env.State(), object);
        lua_setglobal(env.State(), name);
    }
};

struct Case {
    const char* script;
    const char* expected;  // the result as tostring gives it, or a part of the error message
};

// Evaluates each expression as text and compares it with what is expected. An empty error means
// the snippet ran, and the result must then match exactly; otherwise the error must contain the
// expected part. The prefix is put in front of each snippet because its locals end with that
// snippet, and for the same reason the result is stored in a global.
void ExpectCases(ScriptTest& test, std::initializer_list<Case> cases, const std::string& prefix = "") {
    for (const auto& [script, expected] : cases) {
        const std::string error = test.ErrorOf(prefix + "result = tostring(" + script + ")");
        if (error.empty())
            EXPECT_EQ(test.Eval<std::string>("result"), expected) << script;
        else
            EXPECT_THAT(error, HasSubstr(expected)) << script;
    }
}

}  // namespace

// Range errors must be caught at the boundary, never wrapped silently into the C++ type.
TEST_F(BindingTest, ConvertsIntegersExactlyAndRefusesWhatDoesNotFit) {
    // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold, so it shows that
    // integers do not pass through floating point. A float is taken when it is whole, as 3.0 is;
    // 2^63 is whole too, but one above the largest Lua integer. Numeric strings convert as they do
    // in Lua itself. The unsigned 64-bit maximum fails on the way back, since Lua integers are
    // signed, and an enum is held to the range of its underlying type.
    ExpectCases(*this,
                {
                    {"P.Int8(127)", "127"},
                    {"P.Int8(128)", "Probe.Int8: argument 1: 128 is out of range for int8"},
                    {"P.Int8(-129)", "argument 1: -129 is out of range for int8"},
                    {"P.UInt32(4294967295)", "4294967295"},
                    {"P.UInt32(-1)", "argument 1: -1 is out of range for uint32"},
                    {"P.Int64(9007199254740993)", "9007199254740993"},
                    {"P.Int64(math.maxinteger)", "9223372036854775807"},
                    {"P.Int64(math.mininteger)", "-9223372036854775808"},
                    {"P.Int64(3.0)", "3"},
                    {"P.Int64(2.5)", "argument 1: number 2.5 has no integer representation"},
                    {"P.Int64(2^63)", "has no integer representation"},
                    {"P.Int64('5')", "5"},
                    {"P.Int64('five')", "Probe.Int64: argument 1: integer expected, got string"},
                    {"P.UInt64(-1)", "out of range for uint64"},
                    {"P.Huge()", "18446744073709551615 does not fit a Lua integer"},
                    {"P.Enum(2)", "2"},
                    {"P.Enum(300)", "out of range for uint8"},
                    {"P.Mode.Busy", "2"},
                },
                "local P = Host.Test.Probe ");
}

// Strict means that Lua's looser habits are not followed: 0 counts as true in Lua but is no
// boolean here. An optional accepts nil yet still checks the type of anything else. Missing
// arguments are refused while surplus ones are ignored, and an error inside a list names the
// element, as in [2].
TEST_F(BindingTest, ConvertsOtherValuesStrictly) {
    ExpectCases(
        *this,
        {
            {"P.Float(2)", "2.0"},
            {"P.Float('x')", "argument 1: number expected, got string"},
            {"P.Bool(false)", "false"},
            {"P.Bool(0)", "argument 1: boolean expected, got number"},
            {"P.Maybe(nil)", "nil"},
            {"P.Maybe(4)", "4"},
            {"P.Maybe('four')", "integer expected, got string"},
            {"P.Sum(1)", "Probe.Sum: argument 2: integer expected, got no value"},
            {"P.Sum(1, 2, 'ignored')", "3"},
            {"table.concat(P.List({'a', 'b'}), ',')", "a,b"},
            {"P.List({'a', 2})", "argument 1: [2]: string expected, got number"},
            {"P.Map({gold = 3, gems = 4}).gems", "4"},
            {"P.CentsOf(P.Cents(250))", "250"},
            {"P.CentsOf(Host.UserInfo.Create())", "Probe.CentsOf: argument 1: Money expected, got UserInfo"},
            {"P.NodeNameOrNone(nil)", "none"},
        },
        "local P = Host.Test.Probe ");
}

// Scripts carry binary data in strings: no byte may be changed on the way through.
TEST_F(BindingTest, StringsKeepEveryByte) {
    // The backslashes are doubled so that Lua, not C++, reads the escapes. The data holds two zero
    // bytes, a 255 and a lone 0xC3, neither of which is valid UTF-8 here, so both a stop at zero
    // and a text conversion would show.
    Run("data = 'a\\0b\\255\\0\\xC3'");
    EXPECT_TRUE(Eval<bool>("Host.Test.Probe.Text(data) == data"));
    EXPECT_TRUE(Eval<bool>("Host.Test.Probe.View(data) == data"));
    // Bytes cross as strings too, not as tables of numbers.
    EXPECT_TRUE(Eval<bool>("Host.Test.Probe.Bytes(data) == data"));
    // The length of 6 has to be given, because a string built from the literal alone would end at
    // its first zero.
    EXPECT_EQ(Eval<std::string>("data"), std::string("a\0b\xff\0\xc3", 6));
}

// The object is reported as "self" and not counted, so argument 1 is the first value after it,
// even when a method is called with a dot. An exception thrown by the C++ method reaches the
// script as an error with the member's name in front.
TEST_F(BindingTest, ErrorsNameTheMember) {
    ExpectCases(
        *this,
        {
            {"Host.UserInfo.AddCoin(5, 1)", "test:1: UserInfo.AddCoin: self: UserInfo expected, got number"},
            {"user.AddCoin()", "UserInfo.AddCoin: self: UserInfo expected, got no value"},
            {"user:AddCoin('x')", "UserInfo.AddCoin: argument 1: integer expected, got string"},
            {"user:AddCoin(Engine.Vector3())", "argument 1: integer expected, got Vector3"},
            {"user:Fail()", "UserInfo.Fail: not enough coins"},
            {"user:Describe(true)", "UserInfo.Describe: no overload takes (boolean)"},
        },
        "local user = Host.UserInfo.Create() ");
}

// Reading an unknown name gives nil, as with any Lua table, so scripts can probe for a member.
// Writing one is an error, because a misspelt field would otherwise vanish silently.
TEST_F(BindingTest, UnknownMembersReadAsNilAndCannotBeWritten) {
    Run("user = Host.UserInfo.Create()");
    EXPECT_TRUE(Eval<bool>("user.nothing == nil and Host.UserInfo.Nothing == nil and user[1] == nil"));
    EXPECT_THAT(ErrorOf("user.nothing = 1"), HasSubstr("UserInfo.nothing: no such member to assign"));
    EXPECT_THAT(ErrorOf("user.AddCoin = 1"), HasSubstr("UserInfo.AddCoin: a method cannot be assigned"));
    EXPECT_THAT(ErrorOf("Host.UserInfo.Nothing = 1"),
                HasSubstr("UserInfo.Nothing: no such member to assign"));
    EXPECT_THAT(ErrorOf("user.coin = 'many'"), HasSubstr("UserInfo.coin: integer expected, got string"));
}

TEST_F(BindingTest, MethodsAreAlsoMembersOfTheClassTable) {
    // The second amount is above 2^53 and would turn into 9007199254740992 as a double. The exact
    // sum with 5 shows that it arrived whole.
    Run("user = Host.UserInfo.Create() Host.UserInfo.AddCoin(user, 5) user:AddCoin(9007199254740993)");
    // Evaluating to a shared pointer gives the very object the script holds, so its fields can be
    // read directly.
    auto user = Eval<std::shared_ptr<UserInfo>>("user");
    EXPECT_EQ(user->coin, 9007199254740998);
    EXPECT_EQ(Eval<int>("Host.UserInfo.MaxCoin"), 1000);
}

// Two arguments select the pair overload by count alone; with one argument the type decides
// between number and text.
TEST_F(BindingTest, OverloadsAreChosenByCountAndType) {
    ExpectCases(
        *this,
        {{"user:Describe(3)", "int 3"}, {"user:Describe('x')", "text x"}, {"user:Describe(1, 2)", "pair 3"}},
        "local user = Host.UserInfo.Create() ");
}

TEST_F(BindingTest, OutParametersBecomeFurtherResults) {
    Run("user = Host.UserInfo.Create() user.scores.gold = 5");
    // tostring uses just its first argument, so the score is dropped here and the table holds a
    // single entry.
    EXPECT_EQ(Eval<std::string>("table.concat({tostring(user:TryGetScore('gold'))}, ',')"), "true");
    // The out parameter is returned even when the lookup fails, as 0 and not as nil.
    Run("found, score = user:TryGetScore('gold') missing, none = user:TryGetScore('gems')");
    EXPECT_TRUE(Eval<bool>("found == true and score == 5 and missing == false and none == 0"));
}

// A field holding a list must be a view on the C++ list, not a copy that silently goes stale.
TEST_F(BindingTest, ListAndMapFieldsAreLiveViews) {
    // The script takes its view first and C++ replaces the contents afterwards, so a copy made at
    // this point would still be empty.
    Run("user = Host.UserInfo.Create() items = user.items");
    auto user = Eval<std::shared_ptr<UserInfo>>("user");
    user->items = {1, 2};
    // Writing one past the end appends: {1, 2} becomes {4, 2} and then {4, 2, 7}.
    Run("items[1] = 4 items[#items + 1] = 7");
    EXPECT_EQ(user->items, (std::vector<int>{4, 2, 7}));
    // pairs walks the view by index: 1 * 4 + 2 * 2 + 3 * 7 = 29.
    EXPECT_EQ(
        Eval<int>("(function() local s = 0 for i, v in pairs(items) do s = s + i * v end return s end)()"),
        4 + 4 + 21);
    // With three items the writable positions are 1 to 4, the fourth being the append. A write
    // further out would leave a gap, which a C++ vector cannot have.
    EXPECT_THAT(ErrorOf("items[9] = 1"), HasSubstr("UserInfo.items: index 9 is outside 1..4"));
    // Assigning nil to the last item removes it and shortens the list.
    Run("items[3] = nil");
    EXPECT_EQ(user->items.size(), 2u);
    user->scores = {{"gold", 1}};
    // On a map a new key inserts an entry and nil erases one. The length operator counts the
    // entries, which it would not do for string keys in a plain Lua table.
    Run("scores = user.scores scores.gems = 3 scores.gold = nil");
    EXPECT_EQ(user->scores, (std::map<std::string, int>{{"gems", 3}}));
    EXPECT_EQ(Eval<int>("#scores"), 1);
    Run("user.items = {9, 8, 7}");
    EXPECT_EQ(user->items, (std::vector<int>{9, 8, 7}));
}

// A view passes wherever a plain table does: as an argument and as a new value of another field.
TEST_F(BindingTest, AViewPassesAsATable) {
    Run("user = Host.UserInfo.Create() other = Host.UserInfo.Create()");
    auto user = Eval<std::shared_ptr<UserInfo>>("user");
    auto other = Eval<std::shared_ptr<UserInfo>>("other");
    user->items = {3, 1, 2};
    user->scores = {{"gold", 5}, {"gems", 2}};
    Run("other.items = user.items other.scores = user.scores");
    EXPECT_EQ(other->items, user->items);
    EXPECT_EQ(other->scores, user->scores);
    EXPECT_EQ(Eval<int>("Host.Test.Probe.Map(user.scores).gold"), 5);
    // The elements of a view are checked like those of a table: a list of integers is no list of
    // strings.
    EXPECT_THAT(ErrorOf("Host.Test.Probe.List(user.items)"), HasSubstr("string expected"));
}

// The engine destroys objects that scripts still hold: using one must be a clean error.
TEST_F(BindingTest, ADestroyedHandleObjectIsAnErrorNamingTheMember) {
    // The table owns the node and the script holds just a handle to it, so the node can go away
    // while the globals stay.
    auto& table = NodeTable::Instance();
    Node& node = table.Add("banner");
    SetGlobal("node", node);
    SetGlobal("again", node);
    EXPECT_EQ(Eval<std::string>("node.name"), "banner");
    // Two separate pushes of one node compare equal.
    EXPECT_TRUE(Eval<bool>("node == again"));
    EXPECT_THAT(ErrorOf("node.value = 3"), HasSubstr("Node.value: read-only"));
    table.Destroy(node);
    // After the destruction a member access names the member and a call names the argument, so the
    // script's author can tell which use was stale.
    EXPECT_THAT(ErrorOf("return node.name"), HasSubstr("Node.name: Node destroyed"));
    EXPECT_THAT(ErrorOf("Host.Test.Probe.NodeName(node)"),
                HasSubstr("Probe.NodeName: argument 1: Node destroyed"));
    // Printing a destroyed object still works, so it can be logged without raising a second error.
    EXPECT_EQ(Eval<std::string>("tostring(node)"), "Node (destroyed)");
}

TEST_F(BindingTest, DerivedObjectsReachBaseMembersAndPassAsTheBase) {
    auto& button = NodeTable::Instance().Add<Button>("ok");
    SetGlobal("button", button);
    // The same button is pushed once more through its base type, so the script sees it as a Node.
    Node& asNode = button;
    SetGlobal("node", asNode);
    Run("button:Click() Host.Button.Click(button)");
    EXPECT_EQ(button.clicks, 2);
    EXPECT_EQ(Eval<std::string>("button.name .. Host.Test.Probe.NodeName(button)"), "okok");
    // Equality goes by the object and not by the type it was pushed as.
    EXPECT_TRUE(Eval<bool>("button == node"));
    // The binding does not cast down: a value pushed as Node is refused where a Button is needed,
    // although the object is one.
    EXPECT_THAT(ErrorOf("Host.Button.Click(node)"),
                HasSubstr("Button.Click: self: Button expected, got Node"));
}

// Scalars multiply from either side, and components left out take defaults: 0 for the z of
// Vector3(1, 2) and 1 for a colour's alpha. A quarter turn about z carries the x axis onto the y
// axis. An operand with no matching overload is reported under the metamethod's name.
TEST_F(BindingTest, ValuesHaveFieldsOperatorsEqualityAndText) {
    ExpectCases(*this,
                {
                    {"Engine.Vector3(1, 2, 3) + Engine.Vector3(1, 1, 1)", "(2.00, 3.00, 4.00)"},
                    {"(Engine.Vector3(1, 2, 3) * 2).z", "6.0"},
                    {"(2 * Engine.Vector2(1, 2)).y", "4.0"},
                    {"-Engine.Vector2(1, 2)", "(-1.00, -2.00)"},
                    {"Engine.Vector3(1, 2, 3) == Engine.Vector3(1, 2, 3)", "true"},
                    {"Engine.Vector3(1, 2, 3) == Engine.Vector3(1, 2, 4)", "false"},
                    {"Engine.Quaternion.Euler(0, 0, 90) * Engine.Vector3(1, 0, 0)", "(0.00, 1.00, 0.00)"},
                    {"Engine.Color(1, 0, 0)", "RGBA(1.000, 0.000, 0.000, 1.000)"},
                    {"Engine.Vector3.Dot(Engine.Vector3(1, 2, 3), Engine.Vector3(1, 1, 1))", "6.0"},
                    {"Host.Money(5) == Host.Money(5)", "true"},
                    {"Host.Money(5).cents", "5"},
                    {"Host.Money('x')", "Money: argument 1: integer expected, got string"},
                    {"Engine.Vector3(1, 2) * 'x'", "Vector3.__mul: no overload takes (Vector3, string)"},
                });
    // Writing a field changes the script's own value in place, which is then converted back to
    // C++.
    Run("v = Engine.Vector3() v.x = 5");
    EXPECT_EQ(Eval<base::Vector3>("v"), (base::Vector3{5, 0, 0}));
}

// Plain values and handles are created in every frame: a finaliser on each would cost the collector.
TEST_F(BindingTest, OnlySharedAndNonTrivialObjectsHaveAFinaliser) {
    // debug.getmetatable is used because it returns the real metatable even where a __metatable
    // field would hide it from scripts.
    SetGlobal("node", NodeTable::Instance().Add("n"));
    EXPECT_TRUE(Eval<bool>("debug.getmetatable(Engine.Vector3()).__gc == nil"));
    EXPECT_TRUE(Eval<bool>("debug.getmetatable(node).__gc == nil"));
    EXPECT_TRUE(Eval<bool>("debug.getmetatable(Host.UserInfo.Create()).__gc ~= nil"));
}

TEST_F(BindingTest, SharedObjectsAreEqualWhenTheyAreTheSameObject) {
    Run("user = Host.UserInfo.Create() other = Host.UserInfo.Create()");
    // Self hands the same object to Lua again; it must compare equal to the first reference, while
    // a second user made the same way must not.
    EXPECT_TRUE(Eval<bool>("user:Self() == user and user ~= other"));
    // Collecting first drops whatever reference the call to Self left behind, which would
    // otherwise still count below.
    env.FullCollect();
    const auto user = Eval<std::shared_ptr<UserInfo>>("user");
    EXPECT_EQ(user.use_count(), 2);  // the script's and ours
}

TEST_F(BindingTest, StaticPropertiesReadAndWriteTheHostValue) {
    EXPECT_EQ(Eval<int>("Host.Test.Probe.limit"), 10);
    // The write goes to the C++ static itself and not to a field of the class table, so host code
    // sees 20 at once.
    Run("Host.Test.Probe.limit = 20");
    EXPECT_EQ(Probe::limit, 20);
    EXPECT_THAT(ErrorOf("Host.Test.Probe.limit = 'x'"),
                HasSubstr("Probe.limit: integer expected, got string"));
}

// A walk over every member relies on the catalog telling methods from statics and what can be
// written; a method listed as a static would be called without its object.
TEST_F(BindingTest, TheCatalogListsEachClassOwnMembersByKind) {
    lua::PushClassCatalog(env.State());
    lua_setglobal(env.State(), "catalog");
    // Entry finds a class by name. Names joins a list into one string, taking plain strings as
    // they are and marking a writable property with "=", so "name= value" means that name can be
    // written and value cannot.
    Run(R"(
        function Entry(name)
            for _, entry in ipairs(catalog) do if entry.name == name then return entry end end
        end
        function Names(list)
            local names = {}
            for _, item in ipairs(list) do names[#names + 1] = type(item) == "table" and
                (item.name .. (item.writable and "=" or "")) or item end
            return table.concat(names, " ")
        end)");
    // Each class lists its own members without inherited ones: Button shows just Click and clicks
    // and points to Node as its base. UserInfo has no constructor, since scripts make one through
    // the static Create, while Money has one.
    const std::pair<const char*, const char*> cases[] = {
        {"Names(Entry('UserInfo').statics)", "Create"},
        {"Names(Entry('UserInfo').methods)", "AddCoin Describe Fail Self TryGetScore"},
        {"Names(Entry('Node').properties)", "name= value"},
        {"Names(Entry('Button').methods) .. '|' .. Names(Entry('Button').properties)", "Click|clicks="},
        {"Names(Entry('Probe').staticProperties)", "limit="},
        {"Entry('Money').constructors .. ' ' .. Entry('UserInfo').constructors", "1 0"},
        {"Names(Entry('Vector3').metamethods):find('__add') ~= nil", "true"},
        {"Entry('Money').class == Host.Money", "true"},
        {"Entry('Button').base .. ' ' .. tostring(Entry('Node').base)", "Node nil"},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(Eval<std::string>("tostring(" + std::string(expression) + ")"), expected) << expression;
}
