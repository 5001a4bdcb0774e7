#include "game_reference.h"

#include "bindings/bind_all.h"
#include "lua/builtin_modules.h"
#include "lua/environment.h"
#include "script_reference.h"

namespace docs {

std::string GameScriptReference() {
    lua::Environment environment;
    lua::OpenBuiltinModules(environment);
    bindings::BindAll(environment);
    return ScriptReference(environment, {"ffi", "lpeg", "pb", "rapidjson"});
}

}  // namespace docs
