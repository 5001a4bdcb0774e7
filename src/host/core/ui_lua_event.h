#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"

namespace lua {
class Environment;
}

namespace host {

/// Any object that carries this component reports its creation and destruction to the scripts,
/// through the globals "UIOnAwake" and "UIOnDestroy". The calls are not guarded.
class UILuaEvent : public engine::Component {
public:
    REELHOST_OBJECT(UILuaEvent, engine::Component)

    using Action = base::Delegate<void(UILuaEvent*)>;
    static Action sAwakeAction;
    static Action sDestroyAction;

    static void InitGlobalAction(lua::Environment& luaEnv);
    static void ClearGlobalAction();
    /// True while the destroy global is bound.
    static bool GetValidFlag() { return static_cast<bool>(sDestroyAction); }

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace host
