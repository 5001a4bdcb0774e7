/*
 * Writes the members of a bound class into the Lua tables that its TypeInfo names by registry
 * reference. Raw access is used throughout, so no metamethod of those tables interferes. The
 * functions leave the stack as they found it, except SetClassValue, which consumes its value.
 */
#include "lua/class_builder.h"

#include <string>

namespace lua::detail {

void SetClassFunction(lua_State* L, const TypeInfo& info, std::string_view name, lua_CFunction function,
                      bool onObjects) {
    const std::string member = info.name + "." + std::string(name);
    lua_pushlstring(L, member.data(), member.size());
    // The full member name travels with the closure as its upvalue.
    lua_pushcclosure(L, function, 1);
    if (onObjects) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, info.members);
        lua_pushlstring(L, name.data(), name.size());
        // Index -3 is the closure, below the table and the key; the copy keeps it for the class
        // table.
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.classTable);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

void AddAccessor(lua_State* L, const TypeInfo& info, std::string_view name,
                 std::unique_ptr<Accessor> accessor, bool isStatic) {
    accessor->name = info.name + "." + std::string(name);
    // Lua gets a bare pointer, so the type registry must own the accessor.
    const Accessor* kept = CoreOf(L).types.Keep(std::move(accessor));
    lua_rawgeti(L, LUA_REGISTRYINDEX, isStatic ? info.statics : info.members);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushlightuserdata(L, const_cast<Accessor*>(kept));
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void SetMetaMethod(lua_State* L, const TypeInfo& info, std::string_view name, lua_CFunction function) {
    const std::string member = info.name + "." + std::string(name);
    // An operator has to be present in all of the type's metatables.
    for (int metatable : info.metatables) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, metatable);
        lua_pushlstring(L, name.data(), name.size());
        lua_pushlstring(L, member.data(), member.size());
        lua_pushcclosure(L, function, 1);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
}

void SetClassValue(lua_State* L, const TypeInfo& info, std::string_view name) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.classTable);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    // Removes the class table and the original value.
    lua_pop(L, 2);
}

}  // namespace lua::detail
