#include "host/core/ui_lua_event.h"

#include "host/foundation/script_handles.h"
#include "lua/environment.h"

namespace host {

UILuaEvent::Action UILuaEvent::sAwakeAction;
UILuaEvent::Action UILuaEvent::sDestroyAction;

void UILuaEvent::InitGlobalAction(lua::Environment& luaEnv) {
    sAwakeAction = luaEnv.GetDelegate<void(UILuaEvent*)>("UIOnAwake");
    sDestroyAction = luaEnv.GetDelegate<void(UILuaEvent*)>("UIOnDestroy");
}

void UILuaEvent::ClearGlobalAction() {
    sAwakeAction = nullptr;
    sDestroyAction = nullptr;
}

void UILuaEvent::OnCreate() {
    if (sAwakeAction) sAwakeAction(this);
}

void UILuaEvent::OnDestroy() {
    if (sDestroyAction) sDestroyAction(this);
}

}  // namespace host
