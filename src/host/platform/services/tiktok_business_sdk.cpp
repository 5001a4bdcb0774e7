/*
 * Passes the game's events on to the installed video network service, after a constructor that
 * initialises that service and starts its tracking. Both send methods copy the optional string
 * properties, log each pair, and hand the result to the service in one call. The service is looked
 * up anew for each use and not kept, so it has to be installed at construction and still at every
 * send.
 */
#include "host/platform/services/tiktok_business_sdk.h"

#include "base/error.h"
#include "base/log.h"
#include "host/foundation/build_manager.h"
#include "sdk/service_context.h"
#include "sdk/services.h"
#include "sdk/video_network.h"

namespace host {
namespace {

// Throws instead of returning null, so the callers use the reference without a check of their own.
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
    // One flag drives two fields: a Debug runtime gives log level 4 with debugMode true, any other
    // mode gives level 0 with debugMode false.
    const bool debug = BuildManager::RuntimeMode == RuntimeMode::Debug;
    auto& network = Network();
    network.Initialise({.iosAppId = iOS_appID(),
                        .iosNetworkAppId = iOS_tiktokAppID(),
                        .androidAppId = android_appID,
                        .androidNetworkAppId = android_ticktokAppID,
                        .adNetworkAttribution = false,
                        .logLevel = debug ? VerboseLogLevel : 0,
                        .debugMode = debug});
    // Tracking starts only once Initialise has been given the ids; if anything above throws, the
    // object is not constructed and this is not reached.
    network.StartTracking();
    base::log::Info("TiktokBusinessSdk Init Over");
}

void TiktokBusinessSdk::SendBaseEvent(const std::string& eventName, const std::string& eventID,
                                      const Properties& propertiesDict) {
    // Starts as an empty object, so a call without properties still passes an object and not a
    // null value.
    base::Json properties = base::Json::object();
    if (propertiesDict) {
        for (const auto& [key, value] : *propertiesDict) {
            base::log::Info(
                "TiktokBusinessSdk SendBaseEvent Properties EventName: {}, EventID: {}, Key: {}, Value: {}",
                eventName, eventID, key, value);
            properties[key] = value;
        }
    }
    Network().TrackBase(eventName, properties, eventID);
}

void TiktokBusinessSdk::SendContentsEvent(const std::string& eventName, const std::string& eventID,
                                          const Properties& propertiesDict, const std::string& contentID,
                                          std::int32_t currency, double price,
                                          const std::optional<std::string>& contentType,
                                          const std::optional<std::string>& description,
                                          const std::optional<std::string>& contentName) {
    sdk::VideoNetworkService::ContentEvent event{.name = eventName, .eventId = eventID};
    if (propertiesDict) {
        for (const auto& [key, value] : *propertiesDict) {
            base::log::Info(
                "TiktokBusinessSdk SendContentsEvent Properties EventName: {}, EventID: {}, Key: {}, Value: "
                "{}",
                eventName, eventID, key, value);
            event.properties[key] = value;
        }
    }
    event.contentId = contentID;
    event.currency = currency;
    event.value = price;
    // The optionals are handed over as they are, so an absent type or description stays distinct
    // from an empty string.
    event.contentType = contentType;
    event.description = description;
    // The price goes out twice, as the event's value and as the price of its one item. With
    // quantity 1 the two agree: 4.99 gives value 4.99 and 1 x 4.99. A different quantity would
    // need the value to follow.
    event.contents.push_back({.price = price, .quantity = 1, .name = contentName});
    base::log::Info(
        "TiktokBusinessSdk SendContentsEvent Content EventName: {}, EventID: {}, ContentID: {}, Currency: "
        "{}, "
        "Price: {}",
        eventName, eventID, contentID, currency, price);
    // The service is looked up only now, so without one the log lines above are already written
    // when the error is thrown.
    Network().TrackContent(event);
}

}  // namespace host
