#pragma once

#include "lua/builtin_modules.h"
#include "lua/environment.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace fuzz {

/// A script environment with the built-in modules and the `globals` that the caller sets, in which
/// `prelude` defines a global function `check`. Check(input) calls it with the input as a string: `check`
/// raises only for a fault (the modules answer bad input with nil or an error that `check` catches), so a
/// raise aborts.
class ScriptCheck {
public:
    explicit ScriptCheck(const std::string& prelude, const std::function<void(lua_State*)>& globals = {}) {
        lua::OpenBuiltinModules(env);
        if (globals) globals(env.State());
        env.DoString(prelude, "prelude");
    }

    void Check(std::string_view input) {
        lua_State* L = env.State();
        lua_getglobal(L, "check");
        lua_pushlstring(L, input.data(), input.size());
        if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
            std::fprintf(stderr, "check raised: %s\n", lua_tostring(L, -1));
            std::abort();
        }
        // Each input makes garbage; collecting now keeps memory flat and frees at once.
        lua_gc(L, LUA_GCCOLLECT);
    }

private:
    lua::Environment env;
};

}  // namespace fuzz
