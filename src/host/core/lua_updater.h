#pragma once

#include "base/delegate.h"

namespace lua {
class Environment;
}

namespace host {

/// The three per-frame script globals, bound once right after "Initialize" has run, so a later
/// reassignment inside the scripts does not change what the host calls.
class LuaUpdater {
public:
    explicit LuaUpdater(lua::Environment& luaEnv) { Restart(luaEnv); }

    void Restart(lua::Environment& luaEnv);
    /// Each call is guarded: a script error is logged with its trace and the frame goes on.
    void Update(float deltaTime, float unscaledDeltaTime);
    void LateUpdate();
    void FixedUpdate(float fixedDeltaTime);
    void Dispose();

    base::Delegate<void(float, float)> luaUpdate;
    base::Delegate<void()> luaLateUpdate;
    base::Delegate<void(float)> luaFixedUpdate;
};

}  // namespace host
