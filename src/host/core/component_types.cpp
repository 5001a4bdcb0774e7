#include "host/core/component_types.h"

#include "engine/content/component_registry.h"
#include "engine/ui/ui_components.h"
#include "host/assets/asset_manager.h"
#include "host/core/hotfixed_manager.h"
#include "host/core/loader.h"
#include "host/core/local_cmpt.h"
#include "host/core/ui_lua_event.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "host/platform/platform_manager.h"

namespace host {

void RegisterComponentTypes() {
    engine::RegisterUiComponents();
    engine::RegisterComponent<Loader>();
    engine::RegisterComponent<AssetManager>();
    engine::RegisterComponent<VelloMainThreadDispatcher>();
    engine::RegisterComponent<HotfixedManager>();
    engine::RegisterComponent<UILuaEvent>();
    engine::RegisterComponent<LocalCmpt>();
    engine::RegisterComponent<PlatformManager>();
}

}  // namespace host
