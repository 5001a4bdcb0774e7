#include "lua/namespace_table.h"

namespace lua {

NamespaceTable NamespaceTable::Namespace(std::string_view name) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, tableRef);
    lua_pushlstring(L, name.data(), name.size());
    if (lua_rawget(L, -2) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlstring(L, name.data(), name.size());
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
    return NamespaceTable(L, ref, path + "." + std::string(name));
}

void NamespaceTable::SetFunction(std::string_view name, lua_CFunction function) {
    const std::string member = path + "." + std::string(name);
    lua_pushlstring(L, member.data(), member.size());
    lua_pushcclosure(L, function, 1);
    SetFromTop(name);
}

void NamespaceTable::SetFromTop(std::string_view name) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, tableRef);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

}  // namespace lua
