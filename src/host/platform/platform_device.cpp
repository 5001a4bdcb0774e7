// The device part of the platform manager: the start-up reads, the quality level, the frame-rate
// meter and the small platform answers for the scripts.
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/device/java.h"
#include "engine/device/platform.h"
#include "host/platform/device_identity.h"
#include "host/platform/platform_manager.h"
#include "host/platform/services/adjust_sdk.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <cmath>
#include <fstream>
#include <thread>

namespace host {
namespace {

constexpr const char* ClientClass = "com.vello3d.player.PlatformClient";

engine::RuntimePlatform CurrentPlatform() {
    return engine::Platform::Exists() ? engine::Platform::Current().Profile().platform
                                      : engine::RuntimePlatform::LinuxPlayer;
}

bool OnAndroid() {
    return CurrentPlatform() == engine::RuntimePlatform::Android;
}
bool OnIPhone() {
    return CurrentPlatform() == engine::RuntimePlatform::IPhonePlayer;
}

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// A String field of the host app's helper class; a missing (null) or empty one is "".
std::string ReadText(std::string_view field, std::string_view failurePrefix) {
    if (!OnAndroid()) return "";
    try {
        const auto value = engine::FindJavaClass(ClientClass)->Get(field);
        if (std::holds_alternative<std::monostate>(value)) return "";
        return engine::JavaAs<std::string>(value, field);
    } catch (const std::exception& e) {
        base::log::Error("{}{}", failurePrefix, e.what());
        return "";
    }
}

template <class T>
T ReadValue(std::string_view field, std::string_view failurePrefix, T fallback) {
    if (!OnAndroid()) return fallback;
    try {
        return engine::JavaAs<T>(engine::FindJavaClass(ClientClass)->Get(field), field);
    } catch (const std::exception& e) {
        base::log::Error("{}{}", failurePrefix, e.what());
        return fallback;
    }
}

void LogParam(std::string_view name, std::string_view value) {
    base::log::Info("Check Device Param {}-----------------------:{}", name, value);
}

std::string ProcessorFrequency() {
    // The first processor's clock as the kernel reports it; 0 where it does not.
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("cpu MHz", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos)
                return std::to_string(std::lround(std::stod(line.substr(colon + 1))));
        }
    }
    return "0";
}

}  // namespace

void PlatformManager::OnStart() {
    Adid = GetAdid();
    LogParam("Adid", Adid);
    AndroidID = GetAndroidID();
    LogParam("AndroidID", AndroidID);
    Ip = GetIp();
    LogParam("Ip", Ip);
    IMEI = GetIMEI();
    LogParam("IMEI", IMEI);
    DeviceId = GetDeviceId();
    LogParam("DeviceId", DeviceId);
    base::log::Info("Check Device Param UserLoginUdid: {}", GetUserLoginUdid());
    PhoneType = GetPhoneType();
    LogParam("PhoneType", PhoneType);
    VersionName = GetVersionName();
    LogParam("VersionName", VersionName);
    VersionCode = GetVersionCode();
    LogParam("VersionCode", std::to_string(VersionCode));
    PhoneName = GetPhoneName();
    LogParam("PhoneName", PhoneName);
    OsVersion = GetOSVersion();
    LogParam("OsVersion", OsVersion);
    DeviceMemory = GetDeviceMemory();
    LogParam("DeviceMemory", DeviceMemory);
    IsEmulator = GetIsEmulator();
    LogParam("IsEmulator", BoolText(IsEmulator));
    TimeZone = GetTimeZone();
    LogParam("TimeZone", TimeZone);
    Language = GetLanguage();
    LogParam("Language", Language);
    NetType = GetNetType();
    LogParam("NetType", NetType);
    IsUseVpn = GetIsUseVpn();
    LogParam("UseVpn", BoolText(IsUseVpn));
    ShareCode = GetShareCode();
    LogParam("ShareCode", ShareCode);
    DebugString = GetDebugString();
    LogParam("DebugString", DebugString);
    // The hot and force codes were restored at creation, so that readers in the same frame see them.
    MobileOperatorCode = GetMobileOperatorCode();
    LogParam("MobileOperatorCode", MobileOperatorCode);
    SafeAreaInsetsData = GetSafeAreaInsetsData();
    LogParam("SafeAreaInsetsData",
             fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", SafeAreaInsetsData.x, SafeAreaInsetsData.y,
                         SafeAreaInsetsData.z, SafeAreaInsetsData.w));
    if (engine::Platform::Exists()) {
        const auto& paths = engine::Platform::Current().Paths();
        base::log::Info("PlatformManager dataPath: {}", paths.data.string());
        base::log::Info("PlatformManager streamingAssetsPath: {}", paths.streaming.string());
        base::log::Info("PlatformManager persistentDataPath: {}", paths.persistent.string());
    }
    SetGameQualitySetting();
}

void PlatformManager::OnUpdate() {
    auto& runtime = engine::Runtime::Current();
    MeasureFrame(runtime.UnscaledDeltaTime(), runtime.GameTime());
}

void PlatformManager::MeasureFrame(float frameTime, double gameTime) {
    if (frameTime <= 0) return;  // a frame that took no time has no rate
    FpsValue = 1.0f / frameTime;
    if (gameTime <= 5.0) FpsAvgValue = FpsValue;
    ++FpsAvgFrameUpdate;
    FpsAvgUpdateDeltaTime += frameTime;
    if (FpsAvgUpdateDeltaTime >= 5.0f) {
        FpsAvgValue = static_cast<float>(FpsAvgFrameUpdate) / FpsAvgUpdateDeltaTime;
        FpsAvgFrameUpdate = 0;
        FpsAvgUpdateDeltaTime = 0;
    }
}

std::string PlatformManager::GetAdid() {
    if (!OnAndroid()) return "";
    try {
        const auto info = engine::FindJavaClass("com.vello3d.player.AdvertisingIdClient")->Get("adInfo");
        const auto* object = std::get_if<std::shared_ptr<engine::JavaObject>>(&info);
        if (!object || !*object) return "";
        const auto id = (*object)->Call("getId", {});
        if (std::holds_alternative<std::monostate>(id)) return "";
        return engine::JavaAs<std::string>(id, "getId");
    } catch (const std::exception& e) {
        base::log::Error("GetAdidFailed: {}", e.what());
        return "";
    }
}

std::string PlatformManager::GetAndroidID() {
    return ReadText("AndroidID", "GetAndroidID Failed: ");
}
std::string PlatformManager::GetIMEI() {
    return ReadText("IMEI", "GetIMEIFailed: ");
}
std::string PlatformManager::GetPhoneName() {
    return ReadText("PhoneName", "GetPhoneNameFailed: ");
}
std::string PlatformManager::GetOSVersion() {
    return ReadText("OSVersion", "GetOSVersionFailed: ");
}
std::string PlatformManager::GetDeviceMemory() {
    return ReadText("DeviceMemory", "GetDeviceMemoryFailed: ");
}
std::string PlatformManager::GetTimeZone() {
    return ReadText("CurTimeZone", "GetTimeZoneFailed: ");
}
std::string PlatformManager::GetShareCode() {
    return ReadText("ShareCode", "GetShareCodeFailed: ");
}
std::string PlatformManager::GetDebugString() {
    return ReadText("DebugString", "");
}
bool PlatformManager::GetIsEmulator() {
    return ReadValue<bool>("IsEmulator", "GetIsEmulatorFailed: ", false);
}
bool PlatformManager::GetIsUseVpn() {
    return ReadValue<bool>("IsUseVpn", "GetIsUseVpnFailed: ", false);
}
std::int32_t PlatformManager::GetVersionCode() {
    return ReadValue<std::int32_t>("VersionCode", "GetVersionCodeFailed: ", 1);
}

std::string PlatformManager::GetVersionName() {
    if (OnIPhone()) return "";
    if (!OnAndroid()) return engine::Platform::Exists() ? engine::Platform::Current().appVersion : "";
    return ReadText("VersionName", "GetVersionNameFailed: ");
}

std::string PlatformManager::GetIp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return "127.0.0.1";
    std::string answer = "127.0.0.1";
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // The system lists one entry per address; the first IPv4 address is the answer.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) {
            answer = text;
            break;
        }
    }
    freeifaddrs(interfaces);
    return answer;
}

std::string PlatformManager::GetDeviceId() {
    return OnIPhone() ? "" : DeviceUniqueIdentifier();
}

std::string PlatformManager::GetUserLoginUdid() {
    if (!OnIPhone()) return DeviceUniqueIdentifier();
    const auto keyChain = GetKeyChainData(IOSUserLoginUdidKeyChainKey);
    const auto deviceId = GetDeviceId();
    base::log::Info("PlatformManager DeviceID: {},UserLoginUDID: {}", deviceId, keyChain.value_or(""));
    return keyChain && !keyChain->empty() ? *keyChain : deviceId;
}

std::string PlatformManager::GetPhoneType() {
    if (!OnAndroid()) return "Simmulator";
    const auto& profile = engine::Platform::Current().Profile();
    const double width = profile.screenWidth;
    const double height = profile.screenHeight;
    const double inches = std::sqrt(width * width + height * height) / profile.dpi;
    return inches < 7.0 ? "Phone" : "Pad";
}

std::string PlatformManager::GetNetType() {
    if (!engine::Platform::Exists()) return "None";
    switch (engine::Platform::Current().Profile().reachability) {
        case engine::Reachability::ReachableViaCarrierDataNetwork:
            return "4G";
        case engine::Reachability::ReachableViaLocalAreaNetwork:
            return "WIFI";
        case engine::Reachability::NotReachable:
            return "None";
    }
    return "None";
}

std::string PlatformManager::GetMobileOperatorCode() {
    if (!OnAndroid()) return "";
    try {
        const auto value = engine::FindJavaClass(ClientClass)->Call("GetMobileOperatorCode", {});
        if (std::holds_alternative<std::monostate>(value)) return "";
        return engine::JavaAs<std::string>(value, "GetMobileOperatorCode");
    } catch (const std::exception& e) {
        base::log::Error("GetMobileOperatorCode Error! Exception:{}", e.what());
        return "";
    }
}

void PlatformManager::CleanShareCode() {
    base::log::Info("CleanShareCode");
    if (!OnAndroid()) return;
    try {
        engine::FindJavaClass(ClientClass)->Call("SetShareCode", {std::string()});
        base::log::Info("PlatformClient.SetShareCode");
    } catch (const std::exception& e) {
        base::log::Error("{}", e.what());
    }
}

bool PlatformManager::CheckAppInstalled(const std::string& appSignature) {
    base::log::Info("CheckAppInstalled:{}", appSignature);
    // No platform test: off Android the class lookup itself fails.
    try {
        return engine::JavaAs<bool>(
            engine::FindJavaClass(ClientClass)->Call("CS_CheckAppInstall", {appSignature}),
            "CS_CheckAppInstall");
    } catch (const std::exception& e) {
        base::log::Error("CheckAppInstalledError: {}", e.what());
        return false;
    }
}

std::string PlatformManager::GetAdjustDeepLink() {
    if (!OnAndroid() && !OnIPhone()) return "";
    const auto* attribution = AdjustSdk::Instance();
    return attribution ? attribution->deepLink : "";
}

NetDeviceType PlatformManager::DeviceType() {
    return OnIPhone() ? NetDeviceType::IOS : NetDeviceType::ANDROID;
}

std::int32_t PlatformManager::QualityLevelFor(std::int64_t memoryMb) {
    if (memoryMb <= 3072) return 0;
    if (memoryMb <= 8192) return 1;
    return 3;
}

void PlatformManager::SetGameQualitySetting() {
    const std::int64_t memory =
        engine::Platform::Exists() ? engine::Platform::Current().Profile().memoryMb : 0;
    QualityLevel = QualityLevelFor(memory);
    if (engine::Platform::Exists()) {
        auto& platform = engine::Platform::Current();
        if (platform.qualityLevel != QualityLevel) {
            platform.qualityLevel = QualityLevel;
            platform.qualityExpensiveChanges = true;
        }
    }
    base::log::Info(
        "<color=magenta>SetGameQualitySetting memory: {} MB, processors: {}, frequency: {} MHz, level: "
        "{}</color>",
        memory, std::thread::hardware_concurrency(), ProcessorFrequency(), QualityLevel);
}

}  // namespace host
