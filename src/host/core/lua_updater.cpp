/*
 * Binds the script globals Update, LateUpdate and FixedUpdate and forwards the host's calls to
 * them through Guarded. An empty delegate, as after Dispose, is skipped without a log line until
 * Restart binds it again.
 */
#include "host/core/lua_updater.h"

#include "base/log.h"
#include "lua/environment.h"

namespace host {

void LuaUpdater::Restart(lua::Environment& luaEnv) {
    luaUpdate = luaEnv.GetDelegate<void(float, float)>("Update");
    luaLateUpdate = luaEnv.GetDelegate<void()>("LateUpdate");
    luaFixedUpdate = luaEnv.GetDelegate<void(float)>("FixedUpdate");
}

template <class F>
static void Guarded(const char* prefix, F&& call) {
    try {
        call();
    } catch (const lua::ScriptError& e) {
        // Script errors have their own handler because the log line needs their trace. An
        // exception of neither type passes on to the caller.
        base::log::Error("{}{}\n{}", prefix, e.Message(), e.Trace());
    } catch (const std::exception& e) {
        base::log::Error("{}{}\n", prefix, e.what());
    }
}

void LuaUpdater::Update(float deltaTime, float unscaledDeltaTime) {
    if (luaUpdate) Guarded("luaUpdate err : ", [&] { luaUpdate(deltaTime, unscaledDeltaTime); });
}

void LuaUpdater::LateUpdate() {
    if (luaLateUpdate) Guarded("luaLateUpdate err : ", [&] { luaLateUpdate(); });
}

void LuaUpdater::FixedUpdate(float fixedDeltaTime) {
    if (luaFixedUpdate) Guarded("luaFixedUpdate err : ", [&] { luaFixedUpdate(fixedDeltaTime); });
}

void LuaUpdater::Dispose() {
    luaUpdate = nullptr;
    luaLateUpdate = nullptr;
    luaFixedUpdate = nullptr;
}

}  // namespace host
