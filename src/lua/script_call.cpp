/*
 * Carries script errors to the host and keeps the lookups behind delegates and host functions.
 * MessageHandler runs where the error is raised and stores the traceback in the environment's
 * core; ThrowScriptFailure later joins it with the error object's text in a ScriptError.
 * MakeHostFunctionMetatable must run before SetHostFunctionMetatable, which fetches the table by
 * the registry reference saved there.
 */
#include "lua/delegate_convert.h"

#include <exception>

namespace lua::detail {
namespace {

int HostFunctionGc(lua_State* L) {
    auto* box = static_cast<HostFunctionBox*>(lua_touserdata(L, 1));
    if (box && box->tag == HostFunctionTag() && box->destroy) {
        // Clearing the tag first makes a second finaliser call on the same box do nothing.
        box->tag = nullptr;
        box->destroy(box);
    }
    return 0;
}

}  // namespace

std::string ErrorText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER) return lua_tostring(L, index);
    if (luaL_callmeta(L, index, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
        std::string text = lua_tostring(L, -1);
        lua_pop(L, 1);
        return text;
    }
    return fmt::format("(error object is a {} value)", luaL_typename(L, index));
}

int MessageHandler(lua_State* L) {
    luaL_traceback(L, L, nullptr, 1);
    try {
        CoreOf(L).lastTrace = lua_tostring(L, -1);
    } catch (const std::exception&) {
        // Out of memory while failing: the message still gets through, without a trace.
    }
    // With the traceback popped, the original error object is on top again and becomes the
    // handler's result.
    lua_pop(L, 1);
    return 1;
}

void ThrowScriptFailure(lua_State* L) {
    std::string message = ErrorText(L, -1);
    std::string trace = std::move(CoreOf(L).lastTrace);
    CoreOf(L).lastTrace.clear();
    throw ScriptError(std::move(message), std::move(trace));
}

std::shared_ptr<const void> FindDelegate(lua_State* L, const void* signature, const void* function) {
    auto& delegates = CoreOf(L).delegates;
    const auto found = delegates.find({signature, function});
    if (found == delegates.end()) return nullptr;
    // An expired target gives nullptr, just like a missing entry; RememberDelegate can then
    // overwrite it.
    return found->second.lock();
}

void RememberDelegate(lua_State* L, const void* signature, const void* function,
                      const std::shared_ptr<const void>& target) {
    CoreOf(L).delegates[{signature, function}] = target;
}

const TypeSlot* HostFunctionTag() {
    static const TypeSlot tag;
    return &tag;
}

void MakeHostFunctionMetatable(lua_State* L) {
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, &HostFunctionGc);
    // Lua marks a userdata for finalising when its metatable is set, so __gc must be present by
    // then.
    lua_setfield(L, -2, "__gc");
    lua_pushliteral(L, "host function");
    lua_setfield(L, -2, "__metatable");
    CoreOf(L).hostFunctionMetatable = luaL_ref(L, LUA_REGISTRYINDEX);
}

void SetHostFunctionMetatable(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, CoreOf(L).hostFunctionMetatable);
    lua_setmetatable(L, -2);
}

}  // namespace lua::detail
