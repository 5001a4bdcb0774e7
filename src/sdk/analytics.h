#pragma once

#include "base/json.h"

#include <cstdint>
#include <string>

namespace sdk {

/// The product-analytics service: events with property maps, super properties (attached to every
/// event tracked after they are set), an account login and the install's distinct id.
/// Its stand-in behaves as the device file's "services" member says for "analytics".
/// Every operation may be called from any thread.
class AnalyticsService {
public:
    struct Configuration {
        std::string appId;
        std::string serverUrl;
        /// Events are checked by the receiver and not counted.
        bool debugMode = false;
    };

    /// Kinds of events the service may track by itself, as a mask.
    enum AutoTrack : std::int32_t { AppStart = 1, AppEnd = 2, AppCrash = 16, AppInstall = 32 };

    virtual ~AnalyticsService() = default;

    virtual void SetLogging(bool enabled) = 0;
    virtual void Initialise(const Configuration& configuration) = 0;
    virtual void EnableAutoTrack(std::int32_t mask) = 0;

    /// Anonymous id of this install; the same across starts.
    virtual std::string DistinctId() const = 0;
    virtual std::string DeviceId() const = 0;
    virtual void Login(const std::string& accountId) = 0;
    /// What the service sends with every event by itself (device, app, network), as an object.
    virtual base::Json PresetProperties() const = 0;

    /// Adds or replaces the members of `properties` (an object).
    virtual void SetSuperProperties(const base::Json& properties) = 0;
    virtual void ClearSuperProperties() = 0;

    /// Tracks an event; `properties` is an object, or null for none.
    virtual void Track(const std::string& eventName, const base::Json& properties) = 0;
    /// Tracks an event that the service counts once per install.
    virtual void TrackFirst(const std::string& eventName, const base::Json& properties) = 0;
};

}  // namespace sdk
