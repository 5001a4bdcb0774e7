/*
 * Exercises lua::Environment from the host side: running chunks, turning script failures into C++
 * exceptions, finding modules and fetching global functions. The fixture provides env, and Run,
 * Eval and ErrorOf work on it, so a global set by one snippet is visible to later ones in the same
 * test. Module tests add their loader or builtin before the first require that needs it.
 */
#include "lua/environment.h"
#include "base/log.h"
#include "lua/script_fixture.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing_support::ScriptTest;

using EnvironmentTest = ScriptTest;

TEST_F(EnvironmentTest, ReturnsEveryResultOfAChunk) {
    const auto results = env.DoString("return 1, 'two', nil, 4.5", "results");
    // The nil in the middle counts as a result. The assertion stops the test before the indexing
    // below can go out of range.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].As<int>(), 1);
    EXPECT_EQ(results[1].As<std::string>(), "two");
    EXPECT_TRUE(results[2].IsNil());
    EXPECT_EQ(results[3].As<double>(), 4.5);
}

// A failure must carry the script's message and where it happened, for the log.
TEST_F(EnvironmentTest, ErrorsCarryMessageAndTrace) {
    try {
        // Neither call is a tail call, so the frames of inner and outer are both still on the
        // stack when the error is raised.
        env.DoString(
            "local function inner() error('broken') end\nlocal function outer() inner() end\nouter()",
            "scripts/boot.lua");
        FAIL() << "no error";
    } catch (const lua::ScriptError& e) {
        EXPECT_EQ(e.Message(), "scripts/boot.lua:1: broken");
        EXPECT_THAT(e.Trace(), HasSubstr("inner"));
        EXPECT_THAT(e.Trace(), HasSubstr("outer"));
    }
    // Text that does not compile is reported with the same exception type as a runtime error.
    EXPECT_THROW(env.DoString("this is not lua", "bad.lua"), lua::ScriptError);
}

TEST_F(EnvironmentTest, RunsAChunkInAGivenEnvironmentTable) {
    const auto sandbox = env.DoString("return {value = 7}", "sandbox")[0];
    // Both the read and the write of value go to the sandbox table, 7 * 6 = 42, and the real
    // globals never see the name.
    EXPECT_EQ(env.DoString("value = value * 6 return value", "inside", &sandbox)[0].As<int>(), 42);
    EXPECT_TRUE(env.GetGlobal("value").IsNil());
}

TEST_F(EnvironmentTest, PrintJoinsArgumentsWithTabsIntoTheLog) {
    std::vector<std::string> lines;
    const int sink =
        base::log::AddSink([&](base::LogLevel, std::string_view line) { lines.emplace_back(line); });
    base::log::SetConsoleEnabled(false);
    Run("print('a', 1, nil, true, 2.5)");
    // The sink captures lines by reference, so it must be gone before lines is destroyed.
    base::log::RemoveSink(sink);
    EXPECT_EQ(lines, std::vector<std::string>{"a\t1\tnil\ttrue\t2.5"});
}

TEST_F(EnvironmentTest, RequireAsksTheHostLoadersInOrder) {
    std::vector<std::string> asked;
    env.AddModuleLoader([&](std::string_view name) -> std::optional<lua::ModuleChunk> {
        asked.emplace_back(name);
        // The chunk receives the module name as its vararg, which is how name = ... becomes
        // "game.main".
        if (name == "game.main") return lua::ModuleChunk{"return {answer = 42, name = ...}", "game/main.lua"};
        // An empty optional means that this loader does not have the module; it is not an error in
        // itself, and require reports the failure once nothing has matched.
        return std::nullopt;
    });
    EXPECT_EQ(Eval<int>("require('game.main').answer"), 42);
    EXPECT_EQ(Eval<std::string>("require('game.main').name"), "game.main");
    EXPECT_EQ(asked.size(), 1u);  // loaded once, then cached by require
    EXPECT_THAT(ErrorOf("require 'game.missing'"), HasSubstr("no host module 'game.missing'"));
}

TEST_F(EnvironmentTest, ALoaderExceptionBecomesARequireError) {
    // The C++ exception must not cut through Lua's own frames, so it arrives in the script as an
    // error that keeps the message.
    env.AddModuleLoader(
        [](std::string_view) -> std::optional<lua::ModuleChunk> { throw base::IoError("disk gone"); });
    EXPECT_THAT(ErrorOf("require 'anything'"), HasSubstr("disk gone"));
}

TEST_F(EnvironmentTest, BuiltinModulesComeFromPreload) {
    env.AddBuiltinModule("answer", [](lua_State* L) {
        // The opener leaves the module value on the stack and returns 1 as the result count. The
        // value need not be a table.
        lua_pushinteger(L, 42);
        return 1;
    });
    EXPECT_EQ(Eval<int>("require 'answer'"), 42);
}

TEST_F(EnvironmentTest, GetDelegateIsEmptyForAMissingOrNonFunctionGlobal) {
    Run("function Update(a, b) total = a + b end notAFunction = 3");
    // A missing global and one that is not a function both give an empty delegate, so a host can
    // test for an optional script hook before calling it.
    EXPECT_FALSE(env.GetDelegate<void(float, float)>("Missing"));
    EXPECT_FALSE(env.GetDelegate<void(float, float)>("notAFunction"));
    auto update = env.GetDelegate<void(float, float)>("Update");
    ASSERT_TRUE(update);
    update(1.5f, 2);
    // 1.5 + 2 is exact in binary floating point, so plain equality is enough here.
    EXPECT_EQ(Eval<double>("total"), 3.5);
}
