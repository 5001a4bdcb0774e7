#pragma once

struct lua_State;

namespace lua {

class Environment;

/// Makes `require "rapidjson"` (JSON, see json_module.cpp) and `require "lpeg"` work.
void OpenBuiltinModules(Environment& env);

/// The "rapidjson" module table, as package.preload calls it.
int OpenJsonModule(lua_State* L);

}  // namespace lua
