#include "player/direct_start.h"

#include "base/log.h"
#include "host/assets/asset_manager.h"
#include "host/core/hotfixed_manager.h"

#include <memory>
#include <utility>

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
        // The loader retries every frame; one line says it, not one a frame.
        [reported = std::make_shared<bool>(false)](std::int32_t code, std::string message) {
            if (std::exchange(*reported, true)) return;
            base::log::Error("the script bundle did not load ({}): {}", code, message);
        });
}

}  // namespace player
