/*
 * Answers the device's language and Android API level by asking a Java helper class, but only when
 * an engine platform exists and reports Android. Otherwise, or when the Java call throws, each
 * reader gives its neutral value instead of passing the exception on.
 */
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
        // A value of another type counts as no answer: it gives "" without a log line.
        if (const auto* text = std::get_if<std::string>(&value)) return *text;
        return "";
    } catch (const std::exception& e) {
        base::log::Error("GetLanguageFailed: {}", e.what());
        return "";
    }
}

std::int32_t PlatformManager::GetAndroidApiLevel() {
    if (!OnAndroid()) return -1;
    try {
        const auto client = engine::FindJavaClass("com.vello3d.player.PlatformClient");
        return engine::JavaAs<std::int32_t>(client->Call("CS_GetAndroidApiLevel", {}),
                                            "CS_GetAndroidApiLevel");
    } catch (const std::exception& e) {
        base::log::Error("{}", e.what());
        return -1;
    }
}

}  // namespace host
