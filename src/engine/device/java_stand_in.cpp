// The two Java classes of the host app, answered from the device profile. On a phone they are
// the app's own classes; here they keep the answers that the host relies on.
#include "base/log.h"
#include "engine/device/java.h"
#include "engine/device/notification_settings.h"
#include "engine/device/platform.h"

#include <fmt/core.h>

#include <unistd.h>

#include <cstdlib>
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

// The activity side of the host app, as far as the app restarts itself and measures the keyboard.
class Intent final : public JavaObject, public std::enable_shared_from_this<Intent> {
public:
    explicit Intent(std::string package) : package(std::move(package)) {}
    JavaValue Call(std::string_view method, const std::vector<JavaValue>& arguments) override {
        if (method == "setFlags" && arguments.size() == 1) {
            flags = JavaAs<std::int32_t>(arguments[0], method);
            return std::shared_ptr<JavaObject>(shared_from_this());
        }
        throw JavaError(fmt::format("android.content.Intent has no method {}", method));
    }
    JavaValue Get(std::string_view field) override {
        throw JavaError(fmt::format("android.content.Intent has no field {}", field));
    }

    std::string package;
    std::int32_t flags = 0;
};

class PackageManager final : public JavaObject {
public:
    JavaValue Call(std::string_view method, const std::vector<JavaValue>& arguments) override {
        if (method == "getLaunchIntentForPackage" && arguments.size() == 1) {
            const auto package = JavaAs<std::string>(arguments[0], method);
            // Only the app's own package is known to this device.
            if (package != Platform::Current().identifier) return {};
            return std::shared_ptr<JavaObject>(std::make_shared<Intent>(package));
        }
        throw JavaError(fmt::format("android.content.pm.PackageManager has no method {}", method));
    }
    JavaValue Get(std::string_view field) override {
        throw JavaError(fmt::format("android.content.pm.PackageManager has no field {}", field));
    }
};

class Rect final : public JavaObject {
public:
    JavaValue Call(std::string_view method, const std::vector<JavaValue>&) override {
        if (method == "height") return bottom - top;
        if (method == "width") return right - left;
        throw JavaError(fmt::format("android.graphics.Rect has no method {}", method));
    }
    JavaValue Get(std::string_view field) override {
        throw JavaError(fmt::format("android.graphics.Rect has no field {}", field));
    }
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class PlayerView final : public JavaObject {
public:
    JavaValue Call(std::string_view method, const std::vector<JavaValue>& arguments) override {
        if (method == "getWindowVisibleDisplayFrame" && arguments.size() == 1) {
            const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&arguments[0]);
            auto* rect = object ? dynamic_cast<Rect*>(object->get()) : nullptr;
            if (!rect) throw JavaError("getWindowVisibleDisplayFrame needs an android.graphics.Rect");
            // No soft keyboard is ever shown here: the whole screen is visible.
            const auto& profile = Platform::Current().Profile();
            rect->right = profile.screenWidth;
            rect->bottom = profile.screenHeight;
            return {};
        }
        throw JavaError(fmt::format("android.view.View has no method {}", method));
    }
    JavaValue Get(std::string_view field) override {
        throw JavaError(fmt::format("android.view.View has no field {}", field));
    }
};

class EnginePlayer final : public JavaObject {
public:
    JavaValue Call(std::string_view method, const std::vector<JavaValue>&) override {
        if (method == "getView") return std::shared_ptr<JavaObject>(std::make_shared<PlayerView>());
        throw JavaError(fmt::format("com.vello3d.player.VelloPlayer has no method {}", method));
    }
    JavaValue Get(std::string_view field) override {
        // The soft-input dialog exists only while the keyboard is up, which it never is here.
        if (field == "mSoftInputDialog") return {};
        throw JavaError(fmt::format("com.vello3d.player.VelloPlayer has no field {}", field));
    }
};

class Activity final : public JavaObject {
public:
    JavaValue Call(std::string_view method, const std::vector<JavaValue>& arguments) override {
        if (method == "getPackageManager")
            return std::shared_ptr<JavaObject>(std::make_shared<PackageManager>());
        if (method == "getApplicationContext" && arguments.empty()) return ApplicationContext();
        if (method == "getPackageName") return Platform::Current().identifier;
        if (method == "startActivity" && arguments.size() == 1) {
            const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&arguments[0]);
            const auto* intent = object ? dynamic_cast<const Intent*>(object->get()) : nullptr;
            if (!intent) throw JavaError("startActivity needs an Intent");
            base::log::Info("activity started for {} with flags 0x{:x}", intent->package, intent->flags);
            Platform::Current().launchActivityStarted = intent->package == Platform::Current().identifier;
            return {};
        }
        if (method == "finish") return {};
        throw JavaError(fmt::format("android.app.Activity has no method {}", method));
    }
    JavaValue Get(std::string_view field) override {
        if (field == "mVelloPlayer") return std::shared_ptr<JavaObject>(std::make_shared<EnginePlayer>());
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

class ProcessClass final : public JavaClass {
public:
    JavaValue Call(std::string_view method, const std::vector<JavaValue>& arguments) override {
        if (method == "myPid") return static_cast<std::int32_t>(getpid());
        if (method == "killProcess" && arguments.size() == 1) {
            if (JavaAs<std::int32_t>(arguments[0], method) != static_cast<std::int32_t>(getpid()))
                throw JavaError("killProcess may only end the app's own process");
            auto& platform = Platform::Current();
            const bool relaunch = platform.launchActivityStarted;
            platform.launchActivityStarted = false;
            // Only the player may end its process; anywhere else the call fails where it is seen.
            if (!platform.onProcessKilled)
                throw JavaError("killProcess: this host does not let the app end its process");
            platform.onProcessKilled(relaunch);
            return {};
        }
        throw JavaError(fmt::format("android.os.Process has no method {}", method));
    }
    JavaValue Get(std::string_view field) override {
        throw JavaError(fmt::format("android.os.Process has no field {}", field));
    }
};

}  // namespace

std::shared_ptr<JavaObject> NewJavaObject(std::string_view className,
                                          const std::vector<JavaValue>& arguments) {
    if (!Platform::Exists() || Platform::Current().Profile().platform != RuntimePlatform::Android)
        throw JavaError("Java classes exist only on Android");
    if (className == "android.graphics.Rect" && arguments.empty()) return std::make_shared<Rect>();
    throw JavaError(fmt::format("no constructor of {} with {} arguments", className, arguments.size()));
}

std::shared_ptr<JavaClass> FindJavaClass(std::string_view name) {
    if (!Platform::Exists() || Platform::Current().Profile().platform != RuntimePlatform::Android)
        throw JavaError("Java classes exist only on Android");
    if (name == "com.vello3d.player.PlatformClient") return std::make_shared<PlatformClient>();
    if (name == "com.vello3d.player.AdvertisingIdClient") return std::make_shared<AdvertisingIdClient>();
    if (name == "com.vello3d.player.VelloPlayer") return std::make_shared<EnginePlayerClass>();
    if (name == "android.os.Process") return std::make_shared<ProcessClass>();
    if (auto notifications = FindNotificationJavaClass(name)) return notifications;
    throw JavaError(fmt::format("no Java class {}", name));
}

}  // namespace engine
