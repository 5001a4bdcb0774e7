#pragma once

#include "base/json.h"
#include "lua/builtin_modules.h"
#include "lua/reference.h"

#include <any>

namespace bindings {

/// A parsed JSON node as the scripts hold it: made by JsonUtils.Deserialize, read by the JObject
/// and JArray lookups, shown by tostring.
struct JsonNode {
    base::Json value;
};

}  // namespace bindings

/// "Any object" parameters and results (the preferences store's object buffer, event payloads):
/// booleans, integers, numbers, texts and parsed JSON keep their kind; any other script value is
/// held as a reference to itself.
template <>
struct lua::Convert<std::any> {
    static bool Is(lua_State*, int) { return true; }
    static std::any Get(lua_State* L, int index);
    static void Push(lua_State* L, const std::any& value);
};

/// Parsed JSON nodes, and script tables converted to JSON where a node is expected. A JSON null
/// reaches the scripts as nil.
template <>
struct lua::Convert<base::Json> {
    static bool Is(lua_State* L, int index);
    static base::Json Get(lua_State* L, int index);
    static void Push(lua_State* L, const base::Json& value);
};
