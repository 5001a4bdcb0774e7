// The two Java classes of the host app, answered from the device profile. On a phone they are
// the app's own classes; here they keep the answers that the host relies on.
#include "base/log.h"
#include "engine/device/java.h"
#include "engine/device/notification_settings.h"
#include "engine/device/platform.h"

#include <fmt/core.h>

#include <functional>
#include <map>

namespace engine {
namespace {

std::string StableId(std::string_view salt) {
    // Stable for one install: derived from where the app keeps its data.
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&](std::string_view text) {
        for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    };
    mix(Platform::Current().Paths().appData.string());
    mix(salt);
    return fmt::format("{:016x}", hash);
}

std::string LanguageCode(std::string_view language) {
    static const std::map<std::string, std::string, std::less<>> codes{
        {"English", "en"},
        {"ChineseSimplified", "zh-CN"},
        {"ChineseTraditional", "zh-TW"},
        {"Chinese", "zh-CN"},
        {"Japanese", "ja"},
        {"Korean", "ko"},
        {"French", "fr"},
        {"German", "de"},
        {"Spanish", "es"},
        {"Portuguese", "pt"},
        {"Russian", "ru"},
        {"Thai", "th"},
        {"Vietnamese", "vi"},
        {"Indonesian", "in"},
        {"Italian", "it"},
    };
    const auto found = codes.find(language);
    return found == codes.end() ? "en" : found->second;
}

class AdInfo final : public JavaObject {
public:
    JavaValue Call(std::string_view method, const std::vector<JavaValue>& arguments) override {
        if (method == "getId" && arguments.empty()) {
            const auto id = StableId("advertising");
            return fmt::format("{}-{}-4{}-8{}-{}", id.substr(0, 8), id.substr(8, 4), id.substr(12, 3),
                               StableId("ad2").substr(0, 3), StableId("ad3").substr(0, 12));
        }
        throw JavaError(fmt::format("AdvertisingIdClient.Info has no method {}", method));
    }
    JavaValue Get(std::string_view field) override {
        throw JavaError(fmt::format("AdvertisingIdClient.Info has no field {}", field));
    }
};

class AdvertisingIdClient final : public JavaClass {
public:
    JavaValue Call(std::string_view method, const std::vector<JavaValue>&) override {
        throw JavaError(fmt::format("com.vello3d.player.AdvertisingIdClient has no method {}", method));
    }
    JavaValue Get(std::string_view field) override {
        if (field == "adInfo") return std::shared_ptr<JavaObject>(std::make_shared<AdInfo>());
        throw JavaError(fmt::format("com.vello3d.player.AdvertisingIdClient has no field {}", field));
    }
};

class PlatformClient final : public JavaClass {
public:
    JavaValue Get(std::string_view field) override {
        auto& platform = Platform::Current();
        const auto& profile = platform.Profile();
        if (field == "AndroidID") return StableId("android");
        if (field == "IMEI") return std::string();
        if (field == "VersionName") return platform.appVersion;
        if (field == "VersionCode") return platform.appVersionCode;
        if (field == "PhoneName") return std::string("Reelhost Phone");
        if (field == "OSVersion") return std::string("Android 14");
        if (field == "DeviceMemory") return std::to_string(profile.memoryMb);
        if (field == "IsEmulator") return false;
        if (field == "CurTimeZone") return std::string("UTC");
        if (field == "Language") return LanguageCode(profile.language);
        if (field == "IsUseVpn") return false;
        if (field == "ShareCode") return shareCode();
        if (field == "DebugString") return std::string();
        throw JavaError(fmt::format("com.vello3d.player.PlatformClient has no field {}", field));
    }

    JavaValue Call(std::string_view method, const std::vector<JavaValue>& arguments) override {
        const auto text = [&](std::size_t index) -> std::string {
            if (index >= arguments.size()) throw JavaError(fmt::format("{} needs a String argument", method));
            return JavaAs<std::string>(arguments[index], method);
        };
        if (method == "CS_GetAndroidApiLevel") return std::int32_t{34};
        if (method == "GetMobileOperatorCode") return std::string("00101");
        if (method == "SetShareCode") {
            shareCode() = text(0);
            return {};
        }
        if (method == "CS_CheckAppInstall") return text(0) == Platform::Current().identifier;
        if (method == "Go2GooglePlay") {
            base::log::Info("store page opened for {}", Platform::Current().identifier);
            return {};
        }
        if (method == "CommitSharedPreference") {
            try {
                Platform::Current().GetPreferences().Save();
                return true;
            } catch (const std::exception& e) {
                base::log::Error("shared preferences were not written: {}", e.what());
                return false;
            }
        }
        throw JavaError(fmt::format("com.vello3d.player.PlatformClient has no method {}", method));
    }

private:
    static std::string& shareCode() {
        static std::string code;
        return code;
    }
};

// The activity, as far as its application context.
class Activity final : public JavaObject {
public:
    JavaValue Call(std::string_view method, const std::vector<JavaValue>& arguments) override {
        if (method == "getApplicationContext" && arguments.empty()) return ApplicationContext();
        throw JavaError(fmt::format("android.app.Activity has no method {}", method));
    }
    JavaValue Get(std::string_view field) override {
        throw JavaError(fmt::format("android.app.Activity has no field {}", field));
    }
};

class EnginePlayerClass final : public JavaClass {
public:
    JavaValue Call(std::string_view method, const std::vector<JavaValue>&) override {
        throw JavaError(fmt::format("com.vello3d.player.VelloPlayer has no method {}", method));
    }
    JavaValue Get(std::string_view field) override {
        if (field == "currentActivity") return std::shared_ptr<JavaObject>(std::make_shared<Activity>());
        throw JavaError(fmt::format("com.vello3d.player.VelloPlayer has no field {}", field));
    }
};

}  // namespace

std::shared_ptr<JavaClass> FindJavaClass(std::string_view name) {
    if (!Platform::Exists() || Platform::Current().Profile().platform != RuntimePlatform::Android)
        throw JavaError("Java classes exist only on Android");
    if (name == "com.vello3d.player.PlatformClient") return std::make_shared<PlatformClient>();
    if (name == "com.vello3d.player.AdvertisingIdClient") return std::make_shared<AdvertisingIdClient>();
    if (name == "com.vello3d.player.VelloPlayer") return std::make_shared<EnginePlayerClass>();
    if (auto notifications = FindNotificationJavaClass(name)) return notifications;
    throw JavaError(fmt::format("no Java class {}", name));
}

}  // namespace engine
