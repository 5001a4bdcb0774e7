#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

/// The install-attribution service: start with global callback parameters, the deferred deep
/// link, the device's advertising ids, events and ad revenue.
/// Its stand-in behaves as the device file's "services" member says for "attribution".
/// Every operation may be called from any thread; answers come on the service's thread.
class AttributionService {
public:
    struct Configuration {
        std::string appToken;
        bool sandbox = false;
        bool verboseLogging = false;
        /// The social-login service's application id, for installs that came through it.
        std::string socialAppId;
        /// Let the service open a deferred deep link by itself.
        bool launchDeferredDeepLink = true;
        /// Receives the deferred deep link, when the install came with one.
        std::function<void(const std::string& url)> deferredDeepLink;
    };

    struct Event {
        std::string token;
        /// In the order added.
        std::vector<std::pair<std::string, std::string>> callbackParameters;
    };

    struct AdRevenue {
        /// Which kind of ad mediation earned it.
        std::string source;
        double revenue = 0;
        std::string currency;
        std::string network;
        std::string adUnit;
        std::string placement;
    };

    virtual ~AttributionService() = default;

    /// Sent with every later event and session.
    virtual void AddGlobalCallbackParameter(const std::string& key, const std::string& value) = 0;
    virtual void Start(Configuration configuration) = 0;

    /// The service's id of this install; "" before the service has one.
    virtual std::string Adid() const = 0;
    virtual std::string Idfa() const = 0;
    virtual std::string Idfv() const = 0;
    virtual std::string AmazonAdid() const = 0;
    /// Reads the device's advertising id; `answer` runs on the service's thread.
    virtual void RequestGoogleAdid(std::function<void(const std::string& adid)> answer) = 0;

    virtual void TrackEvent(const Event& event) = 0;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace sdk
