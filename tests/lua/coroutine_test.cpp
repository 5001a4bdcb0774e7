/*
 * Drives lua::Coroutine from C++ through yields, a normal end and a script error. Resume runs the
 * function up to its next yield and returns false, or to its end and returns true. Yielded then
 * shows the value of the latest yield.
 */
#include "lua/coroutine.h"
#include "lua/bound_types.h"
#include "lua/script_fixture.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using namespace testing_support;

using CoroutineTest = ScriptTest;

TEST_F(CoroutineTest, ResumesToEachYieldAndShowsWhatWasYielded) {
    BindTestTypes(env);
    // The chunk only returns the function, so steps is not set until the first Resume.
    lua::Coroutine routine(env.DoString(R"(
        return function()
            steps = 1
            coroutine.yield(Host.Money(250))
            steps = 2
            coroutine.yield(0.5)
            steps = 3
            coroutine.yield()
            steps = 4
        end)",
                                        "routine.lua")[0]);
    EXPECT_FALSE(routine.Resume());
    // The assertion stops the test on null, since the next check dereferences the same pointer.
    ASSERT_NE(lua::TryGet<Money>(routine.Yielded()), nullptr);
    EXPECT_EQ(lua::TryGet<Money>(routine.Yielded())->cents, 250);
    EXPECT_EQ(lua::TryGet<UserInfo>(routine.Yielded()), nullptr);

    EXPECT_FALSE(routine.Resume());
    EXPECT_EQ(lua::TryGet<Money>(routine.Yielded()), nullptr);
    EXPECT_EQ(routine.Yielded().As<double>(), 0.5);

    EXPECT_FALSE(routine.Resume());
    // A bare yield replaces the earlier 0.5 with nil.
    EXPECT_TRUE(routine.Yielded().IsNil());
    EXPECT_TRUE(routine.Resume());
    EXPECT_TRUE(routine.Finished());
    EXPECT_EQ(Eval<int>("steps"), 4);
    EXPECT_TRUE(routine.Resume());  // a finished routine stays finished
}

TEST_F(CoroutineTest, AnErrorInsideThrowsWithTheCoroutineTrace) {
    lua::Coroutine routine(env.DoString(R"(
        local function explode() error('lost') end
        return function() coroutine.yield() explode() end)",
                                        "boom.lua")[0]);
    EXPECT_FALSE(routine.Resume());
    try {
        routine.Resume();
        FAIL() << "no error";
    } catch (const lua::ScriptError& e) {
        EXPECT_EQ(e.Message(), "boom.lua:2: lost");
        EXPECT_THAT(e.Trace(), HasSubstr("explode"));
    }
    // A routine that failed counts as finished too.
    EXPECT_TRUE(routine.Finished());
    EXPECT_THROW(lua::Coroutine(env.DoString("return 5", "t")[0]), base::TypeError);
}
