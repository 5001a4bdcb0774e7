#pragma once

#include "base/vector.h"
#include "host/foundation/shared_value.h"
#include "host/foundation/singleton.h"
#include "host/platform/plat_info.h"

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
/// app's helper class once per start; off Android each answer is its neutral default. Every frame
/// it measures the frame rate.
class PlatformManager : public SingletonUtils<PlatformManager> {
public:
    REELHOST_OBJECT(PlatformManager, SingletonUtils<PlatformManager>)

    // The device, read at start (platform_device.cpp). The scripts may read and write each field.
    static inline std::string Adid;
    static inline std::string AndroidID;
    static inline std::string Ip;
    static inline std::string IMEI;
    static inline std::string DeviceId;
    static inline std::string VersionName;
    static inline std::int32_t VersionCode = 0;
    static inline std::string PhoneType;
    static inline std::string PhoneName;
    static inline std::string OsVersion;
    static inline std::string DeviceMemory;
    static inline bool IsEmulator = false;
    static inline std::string TimeZone;
    static inline std::string Language;
    static inline std::string NetType;
    static inline bool IsUseVpn = false;
    static inline std::string ShareCode;
    static inline std::string DebugString;
    static inline std::int32_t QualityLevel = 0;
    static inline std::string MobileOperatorCode;
    static inline base::Vector4 SafeAreaInsetsData{};
    /// Written by the second analytics service's wrapper from a task thread.
    static inline SharedValue<std::string> FirebaseAnalyticsInstanceId;
    static inline const std::string IOSUserLoginUdidKeyChainKey = "IOSUserLoginUdid";

    // The frame-rate meter.
    static inline float FpsValue = 0;
    static inline float FpsAvgValue = 0;
    static inline float FpsAvgUpdateDeltaTime = 0;
    static inline std::int32_t FpsAvgFrameUpdate = 0;

    void OnStart() override;
    void OnUpdate() override;
    engine::PhaseMask Phases() const override { return engine::Wants(engine::Phase::Update); }

    /// The device readers. Each catches its own failure, logs it and answers its default.
    static std::string GetAdid();
    static std::string GetAndroidID();
    static std::string GetIp();
    static std::string GetIMEI();
    static std::string GetDeviceId();
    static std::string GetUserLoginUdid();
    /// "Phone" or "Pad" on Android by the screen's diagonal (7 inches and up is a pad); elsewhere
    /// "Simmulator".
    static std::string GetPhoneType();
    static std::string GetVersionName();
    static std::int32_t GetVersionCode();
    static std::string GetPhoneName();
    static std::string GetOSVersion();
    static std::string GetDeviceMemory();
    static bool GetIsEmulator();
    static std::string GetTimeZone();
    static std::string GetNetType();
    static bool GetIsUseVpn();
    static std::string GetShareCode();
    static std::string GetDebugString();
    static std::string GetMobileOperatorCode();
    static base::Vector4 GetSafeAreaInsetsData() { return {}; }
    static void CleanShareCode();
    /// Asks the host app; off Android the call fails, is logged and answers false.
    static bool CheckAppInstalled(const std::string& appSignature);
    static std::string GetAdjustDeepLink();
    static std::int32_t GetPopATTStatus() { return -2; }
    static bool ShowAppComments() { return false; }
    static std::optional<std::string> GetKeyChainData(const std::string&) { return std::nullopt; }
    static void SaveKeyChainData(const std::string&, const std::string&) {}
    static void DeleteKeyChainData(const std::string&) {}
    static void OpenURLForIOS(const std::string&) {}
    static float GetFpsValue() { return FpsValue; }
    static float GetFpsAvgValue() { return FpsAvgValue; }
    static NetDeviceType DeviceType();
    /// Chooses the quality level from the system memory and applies it to the engine.
    void SetGameQualitySetting();
    /// The quality level for a memory size in megabytes: 0 up to 3072, 1 up to 8192, else 3.
    static std::int32_t QualityLevelFor(std::int64_t memoryMb);
    /// One frame of the meter: `frameTime` seconds, with the game clock at `gameTime`.
    static void MeasureFrame(float frameTime, double gameTime);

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
};

}  // namespace host
