#pragma once

#include "base/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

/// The short-video ad network's event tracking: base events and content events.
/// Its stand-in behaves as the device file's "services" member says for "video".
class VideoNetworkService {
public:
    struct Configuration {
        std::string iosAppId;
        std::string iosNetworkAppId;
        std::string androidAppId;
        std::string androidNetworkAppId;
        /// The phone maker's privacy-preserving install attribution.
        bool adNetworkAttribution = true;
        /// The network's levels; 4 is verbose.
        std::int32_t logLevel = 0;
        bool debugMode = false;
    };

    struct ContentItem {
        double price = 0;
        std::int32_t quantity = 1;
        std::optional<std::string> name;
    };

    struct ContentEvent {
        std::string name;
        std::string eventId;
        /// An object of texts.
        base::Json properties = base::Json::object();
        std::string contentId;
        /// In the network's own numbering.
        std::int32_t currency = 0;
        double value = 0;
        std::optional<std::string> contentType;
        std::optional<std::string> description;
        std::vector<ContentItem> contents;
    };

    virtual ~VideoNetworkService() = default;

    virtual void Initialise(const Configuration& configuration) = 0;
    virtual void StartTracking() = 0;
    virtual void TrackBase(const std::string& name, const base::Json& properties,
                           const std::string& eventId) = 0;
    virtual void TrackContent(const ContentEvent& event) = 0;
};

}  // namespace sdk
