#pragma once

#include "host/foundation/singleton.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace host {

/// Event tracking of the short-video ad network: base events and content events. Made on first use,
/// which starts the network; lives for the whole process. Operations: main thread.
class TiktokBusinessSdk : public Singleton<TiktokBusinessSdk> {
public:
    using Properties = std::optional<std::map<std::string, std::string>>;

    /// The deployment's "video" settings "iosAppId" (the app's store id, 10 digits) and
    /// "iosNetworkAppId" (the network's id of the app, 19 digits).
    static std::string iOS_appID();
    static std::string iOS_tiktokAppID();
    // The network is configured for iOS only: the Android build passes these empty ids too.
    static constexpr const char* android_appID = "";
    static constexpr const char* android_ticktokAppID = "";

    TiktokBusinessSdk();

    void SendBaseEvent(const std::string& eventName, const std::string& eventID,
                       const Properties& propertiesDict);
    /// A content event with exactly one content item (price, quantity 1, the name when present);
    /// the type and description are set only when present.
    void SendContentsEvent(const std::string& eventName, const std::string& eventID,
                           const Properties& propertiesDict, const std::string& contentID,
                           std::int32_t currency, double price, const std::optional<std::string>& contentType,
                           const std::optional<std::string>& description,
                           const std::optional<std::string>& contentName);
};

}  // namespace host
