/*
 * Gives Lua a userdata that acts as a C++ list or map without copying it. The metamethods check
 * the box at index 1 and, except for __pairs, have its locator find the container and its ops do
 * the work, so one metatable serves every container type. That metatable is referenced from the
 * state core, so MakeViewMetatable must run before PushView or IsView.
 */
#include "lua/list_view.h"

#include "lua/state_core.h"

namespace lua::detail {
namespace {

// Reads nothing but the tag until it has matched. Guarded calls this outside its try block, as
// there is no field to name yet.
ViewBox& ViewAt(lua_State* L) {
    auto* view = static_cast<ViewBox*>(lua_touserdata(L, 1));
    if (!view || view->tag != ViewTag()) luaL_error(L, "a list view expected");
    return *view;  // NOLINT(clang-analyzer-core.uninitialized.UndefReturn): luaL_error does not return
}

// Runs one view operation; a failure becomes a Lua error naming the field.
template <class Body>
int Guarded(lua_State* L, Body&& body) {
    ViewBox& view = ViewAt(L);
    try {
        return body(view, view.locate(*view.field, view.owner));
    } catch (const std::exception& e) {
        // Lua copies the message while the exception is alive; RaiseNamed runs once the handler
        // has ended.
        lua_pushstring(L, e.what());
    }
    return RaiseNamed(L, view.field->name.c_str());
}

int ViewIndex(lua_State* L) {
    return Guarded(L, [L](ViewBox& view, void* container) { return view.ops->index(L, container); });
}

int ViewNewIndex(lua_State* L) {
    return Guarded(L, [L](ViewBox& view, void* container) {
        view.ops->assign(L, container);
        return 0;
    });
}

int ViewLength(lua_State* L) {
    return Guarded(L, [L](ViewBox& view, void* container) {
        lua_pushinteger(L, view.ops->length(container));
        return 1;
    });
}

int ViewNext(lua_State* L) {
    // A missing key becomes nil, which starts the traversal.
    lua_settop(L, 2);
    return Guarded(L, [L](ViewBox& view, void* container) { return view.ops->next(L, container); });
}

int ViewPairs(lua_State* L) {
    ViewAt(L);
    lua_pushcfunction(L, &ViewNext);
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
}

int ViewToString(lua_State* L) {
    return Guarded(L, [L](ViewBox& view, void* container) {
        lua_pushfstring(L, "%s: %s (%d)", view.ops->kind, view.field->name.c_str(),
                        static_cast<int>(view.ops->length(container)));
        return 1;
    });
}

}  // namespace

// The tag's contents are unused here: its address alone identifies a view.
const TypeSlot* ViewTag() {
    static const TypeSlot tag;
    return &tag;
}

void MakeViewMetatable(lua_State* L) {
    lua_createtable(L, 0, 7);
    const luaL_Reg functions[] = {{"__index", &ViewIndex},       {"__newindex", &ViewNewIndex},
                                  {"__len", &ViewLength},        {"__pairs", &ViewPairs},
                                  {"__tostring", &ViewToString}, {nullptr, nullptr}};
    luaL_setfuncs(L, functions, 0);
    lua_pushliteral(L, "view");
    lua_setfield(L, -2, "__name");
    lua_pushliteral(L, "view");
    // With this field set, getmetatable gives scripts the string and not the table.
    lua_setfield(L, -2, "__metatable");
    CoreOf(L).viewMetatable = luaL_ref(L, LUA_REGISTRYINDEX);
}

bool IsView(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, CoreOf(L).viewMetatable);
    const bool view = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return view;
}

// Makes a plain table by driving ViewNext as pairs would. Each round starts with the previous key
// on top; at the end the three values popped are that key and two nils.
void PushViewCopy(lua_State* L, int index) {
    index = lua_absindex(L, index);
    lua_newtable(L);
    const int copy = lua_gettop(L);
    lua_pushnil(L);  // the traversal's key
    for (;;) {
        lua_pushcfunction(L, &ViewNext);
        lua_pushvalue(L, index);
        lua_pushvalue(L, -3);
        lua_call(L, 2, 2);  // key, value; nil at the end
        if (lua_isnil(L, -2)) {
            lua_pop(L, 3);
            return;
        }
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, copy);
        lua_pop(L, 1);
        // Removes the old key from under the new one, which feeds the next round.
        lua_remove(L, -2);
    }
}

void PushView(lua_State* L, int ownerIndex, const ViewOps* ops, Locator locate, const Accessor* field) {
    ownerIndex = lua_absindex(L, ownerIndex);
    // For a static field the index holds a class table, so this is null.
    auto* owner = static_cast<BoxHeader*>(lua_touserdata(L, ownerIndex));
    auto* view = static_cast<ViewBox*>(lua_newuserdatauv(L, sizeof(ViewBox), 1));
    *view = ViewBox{ViewTag(), ops, locate, field, owner};
    // The box keeps a bare owner pointer; this user value stops the collector from freeing what it
    // points to.
    lua_pushvalue(L, ownerIndex);
    lua_setiuservalue(L, -2, 1);
    lua_rawgeti(L, LUA_REGISTRYINDEX, CoreOf(L).viewMetatable);
    lua_setmetatable(L, -2);
}

}  // namespace lua::detail
