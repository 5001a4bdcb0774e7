#pragma once

// What the built-in modules written in C++ share: running their functions so that a C++
// exception becomes a Lua error, and the state each environment's copy of a module keeps.

#include <lua.hpp>

#include <exception>

namespace lua {

/// Runs a Lua C function whose body may throw. The error is raised after the catch block, so
/// that Lua's own errors (which are not std::exception) pass through untouched.
template <int (*Body)(lua_State*)>
int Guarded(lua_State* L) {
    try {
        return Body(L);
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    return lua_error(L);
}

namespace detail {
template <class State>
int FreeModuleState(lua_State* L) {
    auto** slot = static_cast<State**>(lua_touserdata(L, 1));
    delete *slot;
    *slot = nullptr;
    return 0;
}
}  // namespace detail

/// Pushes a userdata that owns a new `State` and deletes it when collected; the module's
/// functions keep it as an upvalue. The slot holds nullptr once the state is gone.
template <class State>
State** PushModuleState(lua_State* L) {
    auto** slot = static_cast<State**>(lua_newuserdatauv(L, sizeof(State*), 0));
    *slot = nullptr;
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, &detail::FreeModuleState<State>);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    *slot = new State();
    return slot;
}

}  // namespace lua
