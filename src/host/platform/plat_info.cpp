#include "host/platform/plat_info.h"

#include "host/platform/platform_manager.h"

#include <fmt/core.h>

namespace host {
namespace {

std::string_view Name(NetDeviceType type) {
    switch (type) {
        case NetDeviceType::UNKNOWN:
            return "UNKNOWN";
        case NetDeviceType::IOS:
            return "IOS";
        case NetDeviceType::ANDROID:
            return "ANDROID";
    }
    return "UNKNOWN";
}

std::string_view Name(NetPlatType type) {
    switch (type) {
        case NetPlatType::GUEST:
            return "GUEST";
        case NetPlatType::FACEBOOK:
            return "FACEBOOK";
        case NetPlatType::APPLE:
            return "APPLE";
        case NetPlatType::GOOGLE:
            return "GOOGLE";
    }
    return "GUEST";
}

}  // namespace

PlatInfo::PlatInfo() : DeviceType(NetDeviceType::UNKNOWN) {}

std::shared_ptr<PlatInfo> PlatInfo::Create() {
    return std::make_shared<PlatInfo>();
}

std::string PlatInfo::ToString() const {
    std::string text = "Platform Info: ";
    const auto line = [&](std::string_view label, std::string_view value) {
        text += fmt::format("\n{} = {}", label, value);
    };
    line("DeviceType", Name(DeviceType));
    line("DeviceId", DeviceId.value_or(""));
    line("DeviceIdfa", DeviceIdfa);
    line("PlatType", Name(PlatType));
    line("LoginParam", LoginParam.value_or(""));
    line("TA_DistinctId", TA_DistinctId);
    line("AF_Id", AF_Id);
    line("AF_Status", AF_Status);
    line("AF_Message", AF_Message);
    line("AF_InstallTime", AF_InstallTime);
    line("AF_IsFirstLaunch", AF_IsFirstLaunch ? "True" : "False");
    line("AF_MediaSource", AF_MediaSource);
    line("AF_Campaign", AF_Campaign);
    line("AF_CampaignId", AF_CampaignId);
    line("AF_Adset", AF_Adset);
    line("AF_AdsetId", AF_AdsetId);
    line("AF_Adgroup", AF_Adgroup);
    line("AF_AdgroupId", AF_AdgroupId);
    line("AF_Ad", AF_Ad);
    line("AF_Channel", AF_Channel);
    return text;
}

}  // namespace host
