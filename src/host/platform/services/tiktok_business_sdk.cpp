#include "host/platform/services/tiktok_business_sdk.h"

#include "base/error.h"
#include "base/log.h"
#include "host/foundation/build_manager.h"
#include "sdk/service_context.h"
#include "sdk/services.h"
#include "sdk/video_network.h"

namespace host {
namespace {

sdk::VideoNetworkService& Network() {
    auto& services = sdk::Services::Current();
    if (!services.video) throw base::Error("TiktokBusinessSdk: no video network service is installed");
    return *services.video;
}

// The network's level for every message.
constexpr std::int32_t VerboseLogLevel = 4;

}  // namespace

std::string TiktokBusinessSdk::iOS_appID() {
    return sdk::ServiceContext::Current().Setting("video", "iosAppId");
}

std::string TiktokBusinessSdk::iOS_tiktokAppID() {
    return sdk::ServiceContext::Current().Setting("video", "iosNetworkAppId");
}

TiktokBusinessSdk::TiktokBusinessSdk() {
    const bool debug = BuildManager::RuntimeMode == RuntimeMode::Debug;
    auto& network = Network();
    network.Initialise({.iosAppId = iOS_appID(),
                        .iosNetworkAppId = iOS_tiktokAppID(),
                        .androidAppId = android_appID,
                        .androidNetworkAppId = android_ticktokAppID,
                        .adNetworkAttribution = false,
                        .logLevel = debug ? VerboseLogLevel : 0,
                        .debugMode = debug});
    network.StartTracking();
    base::log::Info("TiktokBusinessSdk Init Over");
}

void TiktokBusinessSdk::SendBaseEvent(const std::string& _EventName, const std::string& _EventID,
                                      const Properties& _PropertiesDict) {
    base::Json properties = base::Json::object();
    if (_PropertiesDict) {
        for (const auto& [key, value] : *_PropertiesDict) {
            base::log::Info(
                "TiktokBusinessSdk SendBaseEvent Properties EventName: {}, EventID: {}, Key: {}, Value: {}",
                _EventName, _EventID, key, value);
            properties[key] = value;
        }
    }
    Network().TrackBase(_EventName, properties, _EventID);
}

void TiktokBusinessSdk::SendContentsEvent(const std::string& _EventName, const std::string& _EventID,
                                          const Properties& _PropertiesDict, const std::string& _ContentID,
                                          std::int32_t _Currency, double _Price,
                                          const std::optional<std::string>& _ContentType,
                                          const std::optional<std::string>& _Description,
                                          const std::optional<std::string>& _ContentName) {
    sdk::VideoNetworkService::ContentEvent event{.name = _EventName, .eventId = _EventID};
    if (_PropertiesDict) {
        for (const auto& [key, value] : *_PropertiesDict) {
            base::log::Info(
                "TiktokBusinessSdk SendContentsEvent Properties EventName: {}, EventID: {}, Key: {}, Value: "
                "{}",
                _EventName, _EventID, key, value);
            event.properties[key] = value;
        }
    }
    event.contentId = _ContentID;
    event.currency = _Currency;
    event.value = _Price;
    event.contentType = _ContentType;
    event.description = _Description;
    event.contents.push_back({.price = _Price, .quantity = 1, .name = _ContentName});
    base::log::Info(
        "TiktokBusinessSdk SendContentsEvent Content EventName: {}, EventID: {}, ContentID: {}, Currency: "
        "{}, "
        "Price: {}",
        _EventName, _EventID, _ContentID, _Currency, _Price);
    Network().TrackContent(event);
}

}  // namespace host
