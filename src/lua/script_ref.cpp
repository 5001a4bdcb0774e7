/*
 * Keeps Lua values alive for the host in registry slots, and gives each slot back on the thread
 * that owns the Lua state.
 */
#include "lua/script_ref.h"

#include "lua/state_core.h"

#include <lua.hpp>

namespace lua {

Anchor::Anchor(lua_State* state) : state(state), owner(std::this_thread::get_id()) {}

void Anchor::Drop(int ref) {
    if (ref == LUA_NOREF || ref == LUA_REFNIL) return;
    if (std::this_thread::get_id() == owner) {
        if (state) luaL_unref(state, LUA_REGISTRYINDEX, ref);
        return;
    }
    std::lock_guard lock(mutex);
    // Release nulls the state under this mutex, so no slot is queued after it clears the list.
    if (state) dropped.push_back(ref);
}

void Anchor::FreeDropped() {
    std::vector<int> refs;
    {
        std::lock_guard lock(mutex);
        // Swapping lets the slots be freed without the lock held.
        refs.swap(dropped);
    }
    if (!state) return;
    for (int ref : refs) luaL_unref(state, LUA_REGISTRYINDEX, ref);
}

void Anchor::Release() {
    std::lock_guard lock(mutex);
    state = nullptr;
    dropped.clear();
}

std::size_t Anchor::PendingDrops() const {
    std::lock_guard lock(mutex);
    return dropped.size();
}

std::shared_ptr<ScriptRef> ScriptRef::FromStack(lua_State* L, int index) {
    // luaL_ref pops what it stores, hence the copy; nil takes no slot and yields LUA_REFNIL, which
    // Drop ignores and Push turns back into nil.
    lua_pushvalue(L, index);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return std::make_shared<ScriptRef>(CoreOf(L).anchor, ref);
}

void ScriptRef::Push(lua_State* L) const {
    if (!State() || ref == LUA_REFNIL || ref == LUA_NOREF) {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
}

}  // namespace lua
