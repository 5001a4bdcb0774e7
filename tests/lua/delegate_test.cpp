/*
 * Follows functions across the border between Lua and C++ as base::Delegate values: how they are
 * called, compared and released. Script functions reach the host through the shared EventBus or
 * through As, and the host then calls them like any other delegate. The last tests use a finalizer
 * to observe when a script function is let go, which depends on the thread that drops it.
 */
#include "lua/script_fixture.h"

#include <gmock/gmock.h>

#include <thread>

using testing::HasSubstr;
using testing_support::ScriptTest;

namespace {

using Listener = base::Delegate<void(int)>;

/// A host event bus as the game's scripts use it: listeners are added and removed by function.
struct EventBus : std::enable_shared_from_this<EventBus> {
    std::vector<Listener> listeners;
    void Add(Listener listener) { listeners.push_back(std::move(listener)); }
    // Relies on delegate equality, so a script function converted a second time must compare equal
    // to the stored one.
    void Remove(const Listener& listener) { std::erase(listeners, listener); }
    void Raise(int value) {
        // Loops over a copy, so a listener may add or remove listeners while it runs without
        // invalidating the loop. One removed during a raise is still called in that round.
        for (const auto& listener : std::vector(listeners)) listener(value);
    }
    static const std::shared_ptr<EventBus>& Instance() {
        static const auto bus = std::make_shared<EventBus>();
        return bus;
    }
};

class DelegateTest : public ScriptTest {
public:
    DelegateTest() {
        // The bus is static and outlives each test's environment, so listeners left by an earlier
        // test must go first.
        EventBus::Instance()->listeners.clear();
        env.Host()
            .Namespace("Custom")
            .Class<EventBus>("EventBus")
            .StaticProperty<&EventBus::Instance>("Instance")
            .Method<&EventBus::Add>("Add")
            .Method<&EventBus::Remove>("Remove")
            .Method<&EventBus::Raise>("Raise");
    }

    // Counts finalised tables, to see when the registry let go of a script function.
    int Collected() { return Eval<int>("collected"); }
};

}  // namespace

TEST_F(DelegateTest, TheSameFunctionIsTheSameDelegateSoItCanBeRemoved) {
    Run(R"(
        seen = 0
        local bus = Host.Custom.EventBus.Instance
        local function onEvent(value) seen = seen + value end
        bus:Add(onEvent)
        bus:Add(function(value) seen = seen + 100 end)
        bus:Raise(1)
        bus:Remove(onEvent)
        bus:Raise(2)
    )");
    // The first raise adds 1 and 100, the second only 100, which makes 201. Had onEvent stayed,
    // the second raise would have added 2 more.
    EXPECT_EQ(Eval<int>("seen"), 1 + 100 + 100);
    EXPECT_EQ(EventBus::Instance()->listeners.size(), 1u);
}

TEST_F(DelegateTest, AHostDelegateComesBackAsItself) {
    int calls = 0;
    Listener listener = [&](int value) { calls += value; };
    EventBus::Instance()->Add(listener);
    Run("local bus = Host.Custom.EventBus.Instance held = nil");
    lua_State* L = env.State();
    lua::Convert<Listener>::Push(L, listener);
    // Pops the pushed value, which leaves the Lua stack as it was.
    lua_setglobal(L, "hostListener");
    // Remove finds the listener only if the pushed value converts back to a delegate equal to the
    // original.
    Run("hostListener(5) Host.Custom.EventBus.Instance:Remove(hostListener)");
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(EventBus::Instance()->listeners.empty());
}

TEST_F(DelegateTest, AScriptErrorReachesTheHostAsScriptError) {
    auto fail = env.DoString("return function(x) error('bad ' .. x) end", "handler.lua")[0].As<Listener>();
    try {
        fail(3);
        FAIL() << "no error";
    } catch (const lua::ScriptError& e) {
        EXPECT_EQ(e.Message(), "handler.lua:1: bad 3");
        EXPECT_THAT(e.Trace(), HasSubstr("handler.lua:1"));
    }
    auto twice = env.DoString("return function(x) return x * 2 end", "t")[0].As<base::Delegate<int(int)>>();
    EXPECT_EQ(twice(21), 42);
    auto wrong = env.DoString("return function() return 'text' end", "t")[0].As<base::Delegate<int()>>();
    // The conversion to a delegate succeeds; the wrong result type shows only when the call
    // returns.
    EXPECT_THROW(wrong(), base::TypeError);
}

// A host object (a download callback, say) may hold a script function past a restart.
TEST(DelegateLifetime, CallingAfterTheEnvironmentIsGoneDoesNothing) {
    // Declared outside the inner block so that both delegates outlive the environment.
    base::Delegate<int(int)> keep;
    Listener effect;
    {
        lua::Environment env;
        keep = env.DoString("return function(x) return x + 1 end", "t")[0].As<base::Delegate<int(int)>>();
        effect = env.DoString("return function(x) print(x) end", "t")[0].As<Listener>();
        EXPECT_EQ(keep(1), 2);
    }
    // With the environment gone the call gives 0, the default int, and not the 2 that the function
    // would compute.
    EXPECT_EQ(keep(1), 0);
    effect(1);
}

TEST_F(DelegateTest, ADropOnAnotherThreadIsFreedByTheTick) {
    // The returned function captures guard, so guard's finalizer can run only once that function
    // is unreachable. The counter collected therefore tells whether the host still holds it.
    Run("collected = 0 function Make() local guard = setmetatable({}, {__gc = function() collected = "
        "collected + 1 end})"
        " return function() return guard end end");
    auto make = env.GetDelegate<lua::Reference()>("Make");
    // The unique_ptr lets another thread choose the moment of destruction.
    auto held = std::make_unique<Listener>(make().As<Listener>());
    env.FullCollect();
    EXPECT_EQ(Collected(), 0);

    // The join makes sure the drop has happened before the checks below.
    std::thread([&held] { held.reset(); }).join();
    env.FullCollect();
    EXPECT_EQ(Collected(), 0);  // only queued: the registry still holds the function
    EXPECT_EQ(env.PendingDrops(), 1u);

    // Tick releases the queued reference; the collection after it can then finalise guard.
    env.Tick();
    env.FullCollect();
    EXPECT_EQ(Collected(), 1);
    EXPECT_EQ(env.PendingDrops(), 0u);
}

TEST_F(DelegateTest, ADropOnTheOwnerThreadFreesAtOnce) {
    Run("collected = 0 function Make() local guard = setmetatable({}, {__gc = function() collected = "
        "collected + 1 end})"
        " return function() return guard end end");
    auto make = env.GetDelegate<lua::Reference()>("Make");
    { auto held = make().As<Listener>(); }
    // The delegate died at the closing brace on the environment's own thread, so no Tick is needed
    // before collecting.
    env.FullCollect();
    EXPECT_EQ(Collected(), 1);
}
