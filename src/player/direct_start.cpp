#include "player/direct_start.h"

#include "base/log.h"
#include "host/assets/asset_manager.h"
#include "host/core/hotfixed_manager.h"

namespace player {

void DirectStart::OnStart() {
    auto* assets = host::AssetManager::Instance();
    if (!assets) {
        base::log::Error("the asset manager is missing: the scripts cannot start");
        return;
    }
    assets->LoadEncryptBundle(
        "hotbundle", nullptr,
        [](engine::AssetBundle*) {
            auto* scripts = host::HotfixedManager::Instance();
            if (!scripts) return;
            scripts->LoadHotFix();
            scripts->StartGame();
        },
        [](std::int32_t code, std::string message) {
            base::log::Error("the script bundle did not load ({}): {}", code, message);
        });
}

}  // namespace player
