#pragma once

#include "host/foundation/shared_value.h"
#include "host/foundation/singleton.h"

#include <cstdint>
#include <optional>
#include <string>

namespace host {

enum class PlatformType {
    None = 0,
    Win32 = 1,
    IOS_APPSTORE = 2,
    ANDROID_GooglePlay = 3,
    ANDROID_FaceBook = 4
};

/// The component that knows the device. It reads the device's answers through the Android host
/// app's helper class; off Android each answer is its neutral default.
class PlatformManager : public SingletonUtils<PlatformManager> {
public:
    REELHOST_OBJECT(PlatformManager, SingletonUtils<PlatformManager>)

    /// The device's language code as the host app reports it ("zh-CN", "en"); "" off Android or
    /// when the read fails (logged).
    static std::string GetLanguage();
    /// The Android API level from the host app; -1 off Android or when the read fails (logged).
    static std::int32_t GetAndroidApiLevel();

    // The content version (platform_version.cpp): what the server's version file says, the force and
    // hot codes that survive restarts, and the content server's addresses. Plain functions over
    // process-wide state, usable before the component starts (the scripts call them on the instance).

    /// The version file's record.
    struct HotEntity {
        std::string Version;  // a.b.c.d: part 3 is the force code, part 4 the hot code
        bool ForceUpdate = false;
        std::string Host;  // root of the content folders, with its trailing "/"
    };

    void OnCreate() override;

    /// Reads the version file's text. False, with nothing changed, for text that is not a JSON
    /// object, a missing or mistyped member, or a version that is not four decimal integers.
    static bool Initialize(const std::string& configString);
    /// Whether the player must install a newer app first.
    static bool CheckForceUpdate();
    /// Whether the saved force code is below this build's force version.
    static bool CheckForceUpdateDone();
    static void SaveForceCode();
    static void SaveHotCode();
    static std::int32_t GetHotCode() { return HotCode; }
    static std::int32_t GetForceCode() { return ForceCode; }
    /// The content root of this version; nothing for a platform without a content folder.
    static std::optional<std::string> GetServerRoot();
    static std::string GetServerConfigFile();
    static std::string GetServerVersionConfigFile();
    static std::string CheckServerName() { return "release"; }
    static PlatformType PlatType();

    static inline std::optional<std::string> HotVersion;
    static inline std::int32_t HotCode = 0;
    static inline std::int32_t ForceCode = 0;
    static inline std::optional<std::string> HotRootUrl;
    static inline bool ForceUpdate = false;
    static inline SharedValue<std::string> FirebaseAnalyticsInstanceId;
};

}  // namespace host
