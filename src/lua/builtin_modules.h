#pragma once

#include "base/json.h"

struct lua_State;

namespace lua {

class Environment;

/// Makes `require "rapidjson"` (JSON, see json_module.cpp), `require "pb"` (messages, see
/// pb_module.cpp), `require "lpeg"` and `require "ffi"` (C functions and data, see ffi_module.cpp)
/// work.
void OpenBuiltinModules(Environment& env);

/// The "rapidjson" module table, as package.preload calls it.
int OpenJsonModule(lua_State* L);
/// The "pb" module table.
int OpenPbModule(lua_State* L);
/// The "ffi" module table.
int OpenFfiModule(lua_State* L);

/// The Lua value at `index` as JSON, by the module's rules. Throws FormatError for what JSON
/// cannot hold (functions, cycles, NaN, text that is not UTF-8).
base::Json JsonFromValue(lua_State* L, int index);

}  // namespace lua
