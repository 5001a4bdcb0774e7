#include "bindings/host/host_bindings.h"
#include "host/foundation/script_handles.h"
#include "host/platform/plat_info.h"
#include "host/platform/platform_manager.h"
#include "host/platform/vello_native_manager.h"

#include <optional>

namespace bindings {
namespace {

using host::PlatformManager;
using host::PlatInfo;
using host::VelloNativeManager;

PlatformManager* PlatformInstance() {
    return PlatformManager::Instance();
}
bool Initialize(PlatformManager&, const std::string& configString) {
    return PlatformManager::Initialize(configString);
}
bool CheckForceUpdate(PlatformManager&) {
    return PlatformManager::CheckForceUpdate();
}
std::optional<std::string> GetServerRoot(PlatformManager&) {
    return PlatformManager::GetServerRoot();
}
std::string GetServerConfigFile(PlatformManager&) {
    return PlatformManager::GetServerConfigFile();
}
std::string GetServerVersionConfigFile(PlatformManager&) {
    return PlatformManager::GetServerVersionConfigFile();
}

host::PlatformType PlatType(PlatformManager&) {
    return PlatformManager::PlatType();
}

std::string FirebaseInstanceId() {
    return PlatformManager::FirebaseAnalyticsInstanceId.Get();
}
void SetFirebaseInstanceId(std::string id) {
    PlatformManager::FirebaseAnalyticsInstanceId.Set(std::move(id));
}
std::string KeyChainKey() {
    return PlatformManager::IOSUserLoginUdidKeyChainKey;
}

}  // namespace

void BindPlatform(lua::Namespace& host) {
    host::RegisterEngineClass<host::PlatformManager>();
    host.Class<host::PlatformManager, engine::Component>("PlatformManager")
        .StaticProperty<&PlatformInstance>("Instance")
        .Static<&PlatformManager::GetLanguage>("GetLanguage")
        .Method<&Initialize>("Initialize")
        .Method<&CheckForceUpdate>("CheckForceUpdate")
        .Static<&PlatformManager::CheckForceUpdateDone>("CheckForceUpdateDone")
        .Static<&PlatformManager::SaveForceCode>("SaveForceCode")
        .Static<&PlatformManager::SaveHotCode>("SaveHotCode")
        .Static<&PlatformManager::GetHotCode>("GetHotCode")
        .Static<&PlatformManager::GetForceCode>("GetForceCode")
        .Method<&GetServerRoot>("GetServerRoot")
        .Method<&GetServerConfigFile>("GetServerConfigFile")
        .Method<&GetServerVersionConfigFile>("GetServerVersionConfigFile")
        .Static<&PlatformManager::CheckServerName>("CheckServerName")
        // Class-wide, and on the instance beside the version operations that use it.
        .StaticProperty<&PlatformManager::PlatType>("PlatType")
        .Property<&PlatType>("PlatType")
        .StaticProperty<&PlatformManager::DeviceType>("DeviceType")
        .StaticProperty<&PlatformManager::Adid>("Adid")
        .StaticProperty<&PlatformManager::AndroidID>("AndroidID")
        .StaticProperty<&PlatformManager::Ip>("Ip")
        .StaticProperty<&PlatformManager::IMEI>("IMEI")
        .StaticProperty<&PlatformManager::DeviceId>("DeviceId")
        .StaticProperty<&PlatformManager::VersionName>("VersionName")
        .StaticProperty<&PlatformManager::VersionCode>("VersionCode")
        .StaticProperty<&PlatformManager::PhoneType>("PhoneType")
        .StaticProperty<&PlatformManager::PhoneName>("PhoneName")
        .StaticProperty<&PlatformManager::OsVersion>("OsVersion")
        .StaticProperty<&PlatformManager::DeviceMemory>("DeviceMemory")
        .StaticProperty<&PlatformManager::IsEmulator>("IsEmulator")
        .StaticProperty<&PlatformManager::TimeZone>("TimeZone")
        .StaticProperty<&PlatformManager::Language>("Language")
        .StaticProperty<&PlatformManager::NetType>("NetType")
        .StaticProperty<&PlatformManager::IsUseVpn>("IsUseVpn")
        .StaticProperty<&PlatformManager::ShareCode>("ShareCode")
        .StaticProperty<&PlatformManager::DebugString>("DebugString")
        .StaticProperty<&PlatformManager::QualityLevel>("QualityLevel")
        .StaticProperty<&PlatformManager::MobileOperatorCode>("MobileOperatorCode")
        .StaticProperty<&PlatformManager::SafeAreaInsetsData>("SafeAreaInsetsData")
        .StaticProperty<&FirebaseInstanceId, &SetFirebaseInstanceId>("FirebaseAnalyticsInstanceId")
        .StaticProperty<&KeyChainKey>("IOSUserLoginUdidKeyChainKey")
        .Static<&PlatformManager::GetShareCode>("GetShareCode")
        .Static<&PlatformManager::CleanShareCode>("CleanShareCode")
        .Static<&PlatformManager::GetAndroidApiLevel>("GetAndroidApiLevel")
        .Static<&PlatformManager::GetDeviceId>("GetDeviceId")
        .Static<&PlatformManager::GetUserLoginUdid>("GetUserLoginUdid")
        .Static<&PlatformManager::SaveKeyChainData>("SaveKeyChainData")
        .Static<&PlatformManager::GetKeyChainData>("GetKeyChainData")
        .Static<&PlatformManager::DeleteKeyChainData>("DeleteKeyChainData")
        .Static<&PlatformManager::GetPopATTStatus>("GetPopATTStatus")
        .Static<&PlatformManager::ShowAppComments>("ShowAppComments")
        .Static<&PlatformManager::CheckAppInstalled>("CheckAppInstalled")
        .Static<&PlatformManager::GetAdjustDeepLink>("GetAdjustDeepLink")
        .Static<&PlatformManager::OpenURLForIOS>("OpenURLForIOS")
        .Static<&PlatformManager::GetFpsValue>("GetFpsValue")
        .Static<&PlatformManager::GetFpsAvgValue>("GetFpsAvgValue")
        .Method<&PlatformManager::SetGameQualitySetting>("SetGameQualitySetting");

    using P = host::PlatformType;
    host.Enum<P>("PlatformType", {{"None", P::None},
                                  {"Win32", P::Win32},
                                  {"IOS_APPSTORE", P::IOS_APPSTORE},
                                  {"ANDROID_GooglePlay", P::ANDROID_GooglePlay},
                                  {"ANDROID_FaceBook", P::ANDROID_FaceBook}});
    host.Enum<host::NetDeviceType>("NetDeviceType", {{"UNKNOWN", host::NetDeviceType::UNKNOWN},
                                                     {"IOS", host::NetDeviceType::IOS},
                                                     {"ANDROID", host::NetDeviceType::ANDROID}});
    host.Enum<host::NetPlatType>("NetPlatType", {{"GUEST", host::NetPlatType::GUEST},
                                                 {"FACEBOOK", host::NetPlatType::FACEBOOK},
                                                 {"APPLE", host::NetPlatType::APPLE},
                                                 {"GOOGLE", host::NetPlatType::GOOGLE}});
    host.Class<PlatInfo>("PlatInfo")
        .Field<&PlatInfo::DeviceType>("DeviceType")
        .Field<&PlatInfo::DeviceId>("DeviceId")
        .Field<&PlatInfo::DeviceIdfa>("DeviceIdfa")
        .Field<&PlatInfo::PlatType>("PlatType")
        .Field<&PlatInfo::LoginParam>("LoginParam")
        .Field<&PlatInfo::TA_DistinctId>("TA_DistinctId")
        .Field<&PlatInfo::AF_Id>("AF_Id")
        .Field<&PlatInfo::AF_Status>("AF_Status")
        .Field<&PlatInfo::AF_Message>("AF_Message")
        .Field<&PlatInfo::AF_InstallTime>("AF_InstallTime")
        .Field<&PlatInfo::AF_IsFirstLaunch>("AF_IsFirstLaunch")
        .Field<&PlatInfo::AF_MediaSource>("AF_MediaSource")
        .Field<&PlatInfo::AF_Campaign>("AF_Campaign")
        .Field<&PlatInfo::AF_CampaignId>("AF_CampaignId")
        .Field<&PlatInfo::AF_Adset>("AF_Adset")
        .Field<&PlatInfo::AF_AdsetId>("AF_AdsetId")
        .Field<&PlatInfo::AF_Adgroup>("AF_Adgroup")
        .Field<&PlatInfo::AF_AdgroupId>("AF_AdgroupId")
        .Field<&PlatInfo::AF_Ad>("AF_Ad")
        .Field<&PlatInfo::AF_Email>("AF_Email")
        .Field<&PlatInfo::AF_Channel>("AF_Channel")
        .Static<&PlatInfo::Create>("Create")
        .Method<&PlatInfo::ToString>("ToString");

    host.Class<VelloNativeManager>("VelloNativeManager")
        .StaticProperty<&VelloNativeManager::OnPauseTime>("OnPauseTime")
        .StaticProperty<&VelloNativeManager::OnPaused>("OnPaused")
        .StaticProperty<&VelloNativeManager::RestartType>("RestartType")
        .Static<&VelloNativeManager::OnNativeFocus>("OnNativeFocus")
        .Static<&VelloNativeManager::RestartApp>("RestartApp")
        .Static<&VelloNativeManager::Go2GoogleStore>("Go2GoogleStore")
        .Static<&VelloNativeManager::NativeShare>("NativeShare");
}

}  // namespace bindings
