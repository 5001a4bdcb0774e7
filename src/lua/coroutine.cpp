/*
 * Runs a script function on a Lua thread of its own: the constructor moves the function there, and
 * each Resume drives it to its next yield, its end or an error.
 */
#include "lua/coroutine.h"

namespace lua {

Coroutine::Coroutine(const Reference& function) {
    lua_State* L = function.State();
    if (!L) throw base::DestroyedError("coroutine: the script environment is gone");
    function.Push(L);
    if (lua_type(L, -1) != LUA_TFUNCTION) {
        const std::string got = TypeNameAt(L, -1);
        lua_pop(L, 1);
        throw base::TypeError("coroutine: function expected, got " + got);
    }
    co = lua_newthread(L);
    // Anchor the thread before the pop; otherwise the collector could free it while `co` still
    // points to it.
    thread = Reference::At(L, -1);
    lua_pop(L, 1);
    lua_xmove(L, co, 1);
}

bool Coroutine::Resume() {
    if (finished) return true;
    if (!thread.State()) {
        finished = true;
        return true;
    }
    yielded = Reference();
    int results = 0;
    const int status = lua_resume(co, nullptr, 0, &results);
    if (status == LUA_YIELD) {
        if (results > 0) {
            lua_checkstack(co, 2);
            // The first of the yielded values lies deepest: with three results it is at -3.
            yielded = Reference::At(co, -results);
        }
        lua_pop(co, results);
        return false;
    }
    finished = true;
    if (status == LUA_OK) {
        lua_settop(co, 0);
        return true;
    }
    // Copy the message first, since lua_resetthread clears this stack.
    std::string message = detail::ErrorText(co, -1);
    luaL_traceback(co, co, nullptr, 0);
    std::string trace = lua_tostring(co, -1);
    lua_resetthread(co);
    throw ScriptError(std::move(message), std::move(trace));
}

}  // namespace lua
