#include "host/platform/platform_manager.h"

#include "base/log.h"
#include "engine/device/java.h"
#include "engine/device/platform.h"

namespace host {

static bool OnAndroid() {
    return engine::Platform::Exists() &&
           engine::Platform::Current().Profile().platform == engine::RuntimePlatform::Android;
}

std::string PlatformManager::GetLanguage() {
    if (!OnAndroid()) return "";
    try {
        const auto client = engine::FindJavaClass("com.vello3d.player.PlatformClient");
        const auto value = client->Get("Language");
        if (const auto* text = std::get_if<std::string>(&value)) return *text;
        return "";
    } catch (const std::exception& e) {
        base::log::Error("GetLanguageFailed: {}", e.what());
        return "";
    }
}

}  // namespace host
