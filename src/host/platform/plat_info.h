#pragma once

#include "base/fields.h"

#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace host {

enum class NetDeviceType { UNKNOWN = 0, IOS = 1, ANDROID = 2 };
/// The login type.
enum class NetPlatType { GUEST = 0, FACEBOOK = 1, APPLE = 2, GOOGLE = 3 };

/// This device's login and attribution parameters. The start-up keeps a fresh one in the object
/// buffer under "PlatInfo"; the scripts fill and read it.
class PlatInfo {
public:
    NetDeviceType DeviceType;
    std::optional<std::string> DeviceId;
    std::string DeviceIdfa;
    NetPlatType PlatType = NetPlatType::GUEST;
    std::optional<std::string> LoginParam;
    std::string TA_DistinctId;
    std::string AF_Id, AF_Status, AF_Message, AF_InstallTime;
    bool AF_IsFirstLaunch = false;
    std::string AF_MediaSource, AF_Campaign, AF_CampaignId, AF_Adset, AF_AdsetId, AF_Adgroup, AF_AdgroupId,
        AF_Ad, AF_Email, AF_Channel;

    PlatInfo();
    static std::shared_ptr<PlatInfo> Create();

    /// "Platform Info: " and one "Name = value" line per field (the e-mail is not listed).
    std::string ToString() const;
};

}  // namespace host
