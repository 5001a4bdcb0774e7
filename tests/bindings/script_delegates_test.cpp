#include "bindings/script_delegates.h"
#include "bindings/script_fixture.h"
#include "bindings/script_type_lists.h"
#include "engine/tween/sequence.h"
#include "lua/delegate_convert.h"

#include <gmock/gmock.h>

#include <vector>

using testing_support::ScriptFixture;

namespace {

struct ScriptDelegatesTest : ScriptFixture {
    /// Makes the delegate from a script function, calls it with blank arguments and tells
    /// whether the function ran.
    template <class R, class... A>
    bool RunsFromScript(base::Delegate<R(A...)>*) {
        // The only shape with a result is the 2D vector getter.
        Run("calls = 0; function Count(...) calls = calls + 1; return Engine.Vector2(1, 2) end");
        lua_State* L = env->State();
        lua_getglobal(L, "Count");
        auto delegate = lua::Convert<base::Delegate<R(A...)>>::Get(L, -1);
        lua_pop(L, 1);
        std::tuple<std::decay_t<A>...> arguments{};
        std::apply(delegate, arguments);
        return Run("return calls") == "1";
    }
};

}  // namespace

TEST_F(ScriptDelegatesTest, EveryListedShapeIsMadeFromAScriptFunction) {
    using List = bindings::HotfixedBind::HostCallScript;
    const auto ran = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::vector<bool>{RunsFromScript(static_cast<std::tuple_element_t<I, List>*>(nullptr))...};
    }
    (std::make_index_sequence<std::tuple_size_v<List>>());
    for (std::size_t i = 0; i < ran.size(); ++i) EXPECT_TRUE(ran[i]) << "entry " << i;
}

TEST_F(ScriptDelegatesTest, EveryListedTypeIsBound) {
    using Types = bindings::HotfixedBind::HostCallScriptTypes;
    auto& types = lua::CoreOf(env->State()).types;
    const auto bound = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::vector<bool>{types.Find(lua::TagOf<std::tuple_element_t<I, Types>>()) != nullptr...};
    }
    (std::make_index_sequence<std::tuple_size_v<Types>>());
    for (std::size_t i = 0; i < bound.size(); ++i) EXPECT_TRUE(bound[i]) << "type " << i;
}

TEST_F(ScriptDelegatesTest, EveryListedEngineTypeIsBound) {
    using namespace bindings;
    const auto check = [&](const auto& names) {
        for (const std::string_view name : names) {
            // Walks the dotted name from the globals; nil anywhere means the type is not bound.
            const auto found = Run("local v = _G for part in ('" + std::string(name) +
                                   "'):gmatch('[^.]+') do v = v and v[part] end return v ~= nil");
            EXPECT_EQ(found, "true") << name;
        }
    };
    check(HotfixedCoroutine::coroutine_host_call_script_list);
    check(HotfixedCoroutine::coroutine_script_call_host_list);
    check(HotfixedDotween::dotween_script_call_host_list);
    check(HotfixedCinemachine::cinemachine_script_call_host_list);
    check(HotfixedEasyTouch::easyTouch_script_call_host_list);
    check(HotfixedNavMesh::navmesh_script_call_host_list);
    check(HotfixedPlayableDirector::HotfixedPlayable_script_call_host_list);
}
