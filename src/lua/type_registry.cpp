#include "lua/type_registry.h"

#include "lua/object_convert.h"
#include "lua/state_core.h"
#include "lua/thunks.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>

namespace lua {
namespace {

// The key, in each box metatable, of the light userdata that names its TypeInfo.
const char boxMarker = 0;

std::string KeyText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) return lua_tostring(L, index);
    return fmt::format("[{}]", TypeNameAt(L, index));
}

int RaiseAccessError(lua_State* L, const TypeInfo& info, const char* reason) {
    lua_pushstring(L, reason);
    const std::string member = info.name + "." + KeyText(L, 2);
    return detail::RaiseNamed(L, member.c_str());
}

int ObjectIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_gettable(L, lua_upvalueindex(1)) != LUA_TLIGHTUSERDATA) return 1;
    const auto* accessor = static_cast<const Accessor*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    try {
        return accessor->get(L, *accessor);
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    return detail::RaiseNamed(L, accessor->name.c_str());
}

// Assigns through the accessor on top of the stack; a Lua error names the member when it fails.
int AssignThrough(lua_State* L) {
    const auto* accessor = static_cast<const Accessor*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!accessor->set) {
        lua_pushliteral(L, "read-only");
        return detail::RaiseNamed(L, accessor->name.c_str());
    }
    try {
        accessor->set(L, *accessor);
        return 0;
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    return detail::RaiseNamed(L, accessor->name.c_str());
}

int ObjectNewIndex(lua_State* L) {
    const auto& info = *static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    lua_pushvalue(L, 2);
    const int type = lua_gettable(L, lua_upvalueindex(1));
    if (type != LUA_TLIGHTUSERDATA)
        return RaiseAccessError(
            L, info, type == LUA_TNIL ? "no such member to assign" : "a method cannot be assigned");
    return AssignThrough(L);
}

// The object as its root class, so that boxes of a base and of a derived class can be compared.
void* RootObject(BoxHeader* box, const TypeInfo*& root) {
    root = box->info;
    void* object = root->resolve(box);
    while (object && root->parent) {
        object = root->toParent(object);
        root = root->parent;
    }
    return object;
}

int ObjectEq(lua_State* L) {
    BoxHeader* a = BoxAt(L, 1);
    BoxHeader* b = BoxAt(L, 2);
    bool same = false;
    if (a && b) {
        if (a->tag == b->tag && a->holding == b->holding) {
            same = a->info->sameObject(a, b);
        } else {
            const TypeInfo *rootA = nullptr, *rootB = nullptr;
            void* objectA = RootObject(a, rootA);
            void* objectB = RootObject(b, rootB);
            same = objectA && objectA == objectB && rootA == rootB;
        }
    }
    lua_pushboolean(L, same);
    return 1;
}

int ObjectToString(lua_State* L) {
    BoxHeader* box = BoxAt(L, 1);
    if (!box) return luaL_tolstring(L, 1, nullptr), 1;
    void* object = box->info->resolve(box);
    if (!object) {
        lua_pushfstring(L, "%s (destroyed)", box->info->name.c_str());
    } else if (box->info->toString) {
        try {
            const std::string text = box->info->toString(object);
            lua_pushlstring(L, text.data(), text.size());
            return 1;
        } catch (const std::exception& e) {
            lua_pushstring(L, e.what());
        }
        return detail::RaiseNamed(L, "tostring");
    } else {
        lua_pushfstring(L, "%s: %p", box->info->name.c_str(), object);
    }
    return 1;
}

int ObjectGc(lua_State* L) {
    auto* box = static_cast<BoxHeader*>(lua_touserdata(L, 1));
    if (box && box->info) {
        const TypeInfo* info = box->info;
        // Another finaliser may still see this userdata: make it read as no object at all.
        box->info = nullptr;
        box->tag = nullptr;
        info->destroy(box);
    }
    return 0;
}

int ClassIndex(lua_State* L) {
    const auto& info = *static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA) {
        const auto* accessor = static_cast<const Accessor*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        try {
            return accessor->get(L, *accessor);
        } catch (const std::exception& e) {
            lua_pushstring(L, e.what());
        }
        return detail::RaiseNamed(L, accessor->name.c_str());
    }
    if (!info.parent) return 1;
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.parent->classTable);
    lua_pushvalue(L, 2);
    lua_gettable(L, -2);
    return 1;
}

int ClassNewIndex(lua_State* L) {
    const auto& info = *static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TLIGHTUSERDATA)
        return RaiseAccessError(L, info, "no such member to assign");
    return AssignThrough(L);
}

int ClassCall(lua_State* L) {
    const auto& info = *static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    try {
        if (info.constructors.empty()) throw base::TypeError("has no constructor");
        if (info.constructors.size() == 1) return info.constructors.front().call(L, 2);
        for (const Overload& overload : info.constructors)
            if (overload.matches(L, 2)) return overload.call(L, 2);
        throw base::TypeError(detail::NoOverloadMessage(L, 2));
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
    }
    return detail::RaiseNamed(L, info.name.c_str());
}

int ClassToString(lua_State* L) {
    const auto& info = *static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    lua_pushfstring(L, "class %s", info.name.c_str());
    return 1;
}

void SetClosure(lua_State* L, const char* name, lua_CFunction function, int upvalues) {
    lua_pushcclosure(L, function, upvalues);
    lua_setfield(L, -2, name);
}

}  // namespace

int IndexOf(const TypeSlot* slot) {
    static std::atomic<int> next{0};
    int index = slot->index.load(std::memory_order_acquire);
    if (index >= 0) return index;
    const int mine = next.fetch_add(1);
    if (slot->index.compare_exchange_strong(index, mine)) return mine;
    return index;
}

TypeInfo& TypeRegistry::Create(lua_State* L, const TypeSlot* tag, std::string_view name,
                               const TypeInfo* parent, bool valueNeedsGc) {
    const auto index = static_cast<std::size_t>(IndexOf(tag));
    if (types.size() <= index) types.resize(index + 1);
    types[index] = std::make_unique<TypeInfo>();
    TypeInfo& info = *types[index];
    info.tag = tag;
    info.name = name;
    info.parent = parent;

    lua_newtable(L);
    if (parent) {
        // Members of the base are found through the chain of member tables, without a C call.
        lua_createtable(L, 0, 1);
        lua_rawgeti(L, LUA_REGISTRYINDEX, parent->members);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
    }
    info.members = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_newtable(L);
    info.statics = luaL_ref(L, LUA_REGISTRYINDEX);

    for (int holding = 0; holding < 3; ++holding) {
        lua_createtable(L, 0, 10);
        lua_pushlightuserdata(L, const_cast<char*>(&boxMarker));
        lua_pushlightuserdata(L, &info);
        lua_rawset(L, -3);
        lua_rawgeti(L, LUA_REGISTRYINDEX, info.members);
        lua_pushlightuserdata(L, &info);
        SetClosure(L, "__index", &ObjectIndex, 2);
        lua_rawgeti(L, LUA_REGISTRYINDEX, info.members);
        lua_pushlightuserdata(L, &info);
        SetClosure(L, "__newindex", &ObjectNewIndex, 2);
        SetClosure(L, "__eq", &ObjectEq, 0);
        SetClosure(L, "__tostring", &ObjectToString, 0);
        lua_pushstring(L, info.name.c_str());
        lua_setfield(L, -2, "__name");
        lua_pushstring(L, info.name.c_str());
        lua_setfield(L, -2, "__metatable");
        // Handles and plain values need no finaliser, which keeps them cheap to create.
        const auto kind = static_cast<Holding>(holding);
        if (kind == Holding::Shared || (kind == Holding::Value && valueNeedsGc))
            SetClosure(L, "__gc", &ObjectGc, 0);
        info.metatables[holding] = luaL_ref(L, LUA_REGISTRYINDEX);
    }

    lua_newtable(L);
    lua_createtable(L, 0, 5);
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.statics);
    lua_pushlightuserdata(L, &info);
    SetClosure(L, "__index", &ClassIndex, 2);
    lua_rawgeti(L, LUA_REGISTRYINDEX, info.statics);
    lua_pushlightuserdata(L, &info);
    SetClosure(L, "__newindex", &ClassNewIndex, 2);
    lua_pushlightuserdata(L, &info);
    SetClosure(L, "__call", &ClassCall, 1);
    lua_pushlightuserdata(L, &info);
    SetClosure(L, "__tostring", &ClassToString, 1);
    lua_pushfstring(L, "class %s", info.name.c_str());
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    info.classTable = luaL_ref(L, LUA_REGISTRYINDEX);
    byClassTable[lua_topointer(L, -1)] = &info;
    return info;
}

const Accessor* TypeRegistry::Keep(std::unique_ptr<Accessor> accessor) {
    accessors.push_back(std::move(accessor));
    return accessors.back().get();
}

const TypeInfo* TypeRegistry::FindClassTable(const void* table) const {
    const auto found = byClassTable.find(table);
    return found == byClassTable.end() ? nullptr : found->second;
}

BoxHeader* BoxAt(lua_State* L, int index) {
    auto* box = static_cast<BoxHeader*>(lua_touserdata(L, index));
    if (!box || lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
    lua_rawgetp(L, -1, &boxMarker);
    const void* info = lua_touserdata(L, -1);
    lua_pop(L, 2);
    return info && info == box->info ? box : nullptr;
}

std::string TypeNameAt(lua_State* L, int index) {
    if (lua_isnone(L, index)) return "no value";
    if (BoxHeader* box = BoxAt(L, index)) return box->info->name;
    if (lua_type(L, index) == LUA_TUSERDATA && luaL_getmetafield(L, index, "__name") != LUA_TNIL) {
        std::string name = lua_isstring(L, -1) ? lua_tostring(L, -1) : "userdata";
        lua_pop(L, 1);
        return name;
    }
    return luaL_typename(L, index);
}

const TypeInfo* ClassTableAt(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TTABLE) return nullptr;
    return CoreOf(L).types.FindClassTable(lua_topointer(L, index));
}

namespace detail {

std::string TypeNameFor(lua_State* L, int index) {
    return TypeNameAt(L, index);
}

void ThrowNotBound(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    throw base::TypeError(fmt::format("{} is not bound", name));
}

void ThrowObjectProblem(lua_State* L, int index, const TypeSlot* wanted, bool destroyed, const char* prefix) {
    const TypeInfo* info = CoreOf(L).types.Find(wanted);
    const std::string name = info ? info->name : "object";
    if (destroyed) {
        BoxHeader* box = BoxAt(L, index);
        throw base::DestroyedError(fmt::format("{}{} destroyed", prefix, box ? box->info->name : name));
    }
    throw base::TypeError(fmt::format("{}{} expected, got {}", prefix, name, TypeNameAt(L, index)));
}

void* UpcastBox(BoxHeader* box, const TypeSlot* wanted, bool& destroyed) {
    const TypeInfo* info = box->info;
    if (!info || !info->IsA(wanted)) return nullptr;
    void* object = info->resolve(box);
    if (!object) {
        destroyed = true;
        return nullptr;
    }
    for (const TypeInfo* at = info; at->tag != wanted; at = at->parent) object = at->toParent(object);
    return object;
}

void* UpcastAt(lua_State* L, int index, const TypeSlot* wanted, bool& destroyed) {
    BoxHeader* box = BoxAt(L, index);
    return box ? UpcastBox(box, wanted, destroyed) : nullptr;
}

bool MatchesSlow(lua_State* L, int index, const TypeSlot* wanted) {
    BoxHeader* box = BoxAt(L, index);
    return box && box->info->IsA(wanted);
}

int RaiseNamed(lua_State* L, const char* member) {
    luaL_where(L, 1);
    lua_pushstring(L, member);
    lua_pushliteral(L, ": ");
    lua_pushvalue(L, -4);
    lua_concat(L, 4);
    return lua_error(L);
}

int RaiseMember(lua_State* L) {
    const char* member = lua_tostring(L, lua_upvalueindex(1));
    return RaiseNamed(L, member ? member : "?");
}

std::string NoOverloadMessage(lua_State* L, int first) {
    std::string types;
    for (int i = first; i <= lua_gettop(L); ++i) {
        if (!types.empty()) types += ", ";
        types += TypeNameAt(L, i);
    }
    return fmt::format("no overload takes ({})", types);
}

}  // namespace detail
}  // namespace lua
