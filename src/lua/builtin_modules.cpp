/*
 * Hands the environment four opener functions under the names scripts require, without calling
 * them itself.
 */
#include "lua/builtin_modules.h"

#include "lua/environment.h"

extern "C" {
#include <lua-lpeg.h>
}

namespace lua {

void OpenBuiltinModules(Environment& env) {
    env.AddBuiltinModule("rapidjson", &OpenJsonModule);
    env.AddBuiltinModule("lpeg", &luaopen_lpeg);
    env.AddBuiltinModule("pb", &OpenPbModule);
    env.AddBuiltinModule("ffi", &OpenFfiModule);
}

}  // namespace lua
