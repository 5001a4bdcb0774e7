/*
 * Turns the registry tables of the bound classes into plain Lua tables. PushClassCatalog makes one
 * entry per class: PushEntry fetches the class's tables by registry reference, RawEntries copies
 * their entries into sorted C++ lists, and SetNames and SetAccessors write lists back as new Lua
 * arrays. Tables are handed over on top of the stack; RawEntries, SetNames and SetAccessors leave
 * its height unchanged, while PushEntry leaves one new table.
 */
#include "lua/class_catalog.h"

#include "lua/state_core.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lua {
namespace {

// Metamethods every bound class gets from the registry; the catalog lists only the bound ones.
bool IsStandardMeta(std::string_view key) {
    static const std::set<std::string_view> standard = {"__index", "__newindex",  "__eq", "__tostring",
                                                        "__name",  "__metatable", "__gc"};
    return standard.contains(key);
}

struct Accessors {
    std::vector<std::string> functions;
    std::vector<std::pair<std::string, bool>> accessors;  // name, writable
};

// The string-keyed entries of the table on top of the stack, without its metatable's chain.
Accessors RawEntries(lua_State* L) {
    Accessors found;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        if (lua_type(L, -2) == LUA_TSTRING) {
            // The type check has to come first: lua_tostring would turn a number key into a string
            // in place, and lua_next would then lose its position.
            std::string key = lua_tostring(L, -2);
            if (lua_type(L, -1) == LUA_TFUNCTION) {
                found.functions.push_back(std::move(key));
            } else if (lua_type(L, -1) == LUA_TLIGHTUSERDATA) {
                // A light userdata under a string key is read as a pointer to an Accessor, so
                // these tables must hold no other kind there. A null `set` makes the property
                // read-only.
                const auto* accessor = static_cast<const Accessor*>(lua_touserdata(L, -1));
                found.accessors.emplace_back(std::move(key), accessor->set != nullptr);
            }
        }
        lua_pop(L, 1);
    }
    // lua_next visits keys in no fixed order. Sorting makes the catalog repeatable, and the
    // set_difference in PushEntry requires it.
    std::sort(found.functions.begin(), found.functions.end());
    std::sort(found.accessors.begin(), found.accessors.end());
    return found;
}

void SetNames(lua_State* L, const char* field, const std::vector<std::string>& names) {
    lua_createtable(L, static_cast<int>(names.size()), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        lua_pushlstring(L, names[i].data(), names[i].size());
        lua_rawseti(L, -2, static_cast<lua_Integer>(i) + 1);
    }
    lua_setfield(L, -2, field);
}

void SetAccessors(lua_State* L, const char* field,
                  const std::vector<std::pair<std::string, bool>>& accessors) {
    lua_createtable(L, static_cast<int>(accessors.size()), 0);
    for (std::size_t i = 0; i < accessors.size(); ++i) {
        lua_createtable(L, 0, 2);
        lua_pushlstring(L, accessors[i].first.data(), accessors[i].first.size());
        lua_setfield(L, -2, "name");
        lua_pushboolean(L, accessors[i].second);
        lua_setfield(L, -2, "writable");
        lua_rawseti(L, -2, static_cast<lua_Integer>(i) + 1);
    }
    lua_setfield(L, -2, field);
}

void PushEntry(lua_State* L, const TypeInfo& info) {
    lua_createtable(L, 0, 8);
    lua_pushstring(L, info.name.c_str());
    lua_setfield(L, -2, "name");
    // This is the class table itself, not a copy like the lists below.
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.classTable);
    lua_setfield(L, -2, "class");
    lua_pushinteger(L, static_cast<lua_Integer>(info.constructors.size()));
    lua_setfield(L, -2, "constructors");
    if (info.parent) {
        lua_pushstring(L, info.parent->name.c_str());
        lua_setfield(L, -2, "base");
    }

    lua_rawgeti(L, LUA_REGISTRYINDEX, info.members);
    const Accessors members = RawEntries(L);
    lua_pop(L, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.classTable);
    const Accessors classEntries = RawEntries(L);
    lua_pop(L, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.statics);
    const Accessors statics = RawEntries(L);
    lua_pop(L, 1);
    // Any holding will do: the operators are the same in all three.
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.metatables[static_cast<int>(Holding::Value)]);
    const Accessors meta = RawEntries(L);
    lua_pop(L, 1);

    // Methods sit in both the member and the class table; statics only in the class table.
    std::vector<std::string> staticFunctions;
    // With class entries {"AddComponent", "Find"} and members {"AddComponent"}, only "Find" is
    // left. A name present in both tables counts as a method.
    std::set_difference(classEntries.functions.begin(), classEntries.functions.end(),
                        members.functions.begin(), members.functions.end(),
                        std::back_inserter(staticFunctions));
    std::vector<std::string> metamethods;
    std::copy_if(meta.functions.begin(), meta.functions.end(), std::back_inserter(metamethods),
                 [](const std::string& key) { return !IsStandardMeta(key); });

    SetNames(L, "methods", members.functions);
    SetNames(L, "statics", staticFunctions);
    SetAccessors(L, "properties", members.accessors);
    SetAccessors(L, "staticProperties", statics.accessors);
    SetNames(L, "metamethods", metamethods);
}

}  // namespace

void PushClassCatalog(lua_State* L) {
    // The deepest point is five slots above the caller's: catalog, entry, list, pair and value in
    // SetAccessors.
    luaL_checkstack(L, 8, "class catalog");
    const std::vector<const TypeInfo*> classes = CoreOf(L).types.Classes();
    lua_createtable(L, static_cast<int>(classes.size()), 0);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        PushEntry(L, *classes[i]);
        lua_rawseti(L, -2, static_cast<lua_Integer>(i) + 1);
    }
}

}  // namespace lua
