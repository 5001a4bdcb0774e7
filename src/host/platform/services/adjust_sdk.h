#pragma once

#include "host/foundation/singleton.h"

#include <map>
#include <optional>
#include <string>

namespace host {

/// The install-attribution controller: starts the service with two global callback parameters,
/// receives the deferred deep link, reads the device's advertising ids and sends attribution
/// events. A component on the persistent object "Adjust" (made from "Controllers/Adjust"), which is
/// also where the service delivers the deferred deep link. Needs the analytics controller when it
/// is created. Operations: main thread.
class AdjustSdk : public SingletonUtils<AdjustSdk> {
public:
    REELHOST_OBJECT(AdjustSdk, SingletonUtils<AdjustSdk>)

    /// The object that receives the deferred deep link.
    static constexpr const char* ObjectName = "Adjust";

    /// The deployment's "attribution" setting "appToken" (12 lower-case letters and digits).
    static std::string AppToken();

    void OnCreate() override;

    /// Asks for the advertising id; the answer (on the service's thread) lands in GoogleAdid.
    void CheckGetGoogleAdid();
    std::optional<std::string> GetGoogleAdid() const { return GoogleAdid; }
    std::string GetAdjustID() const;
    std::string GetIDFA() const;
    std::string GetIDFV() const;
    std::string GetAmazonId() const;
    /// Sends an attribution event with the pairs as its callback parameters; an absent map sends
    /// the bare event.
    void SendEvent(const std::string& eventToken,
                   const std::optional<std::map<std::string, std::string>>& eventDict);
    /// Where the service delivers the deferred deep link.
    void DeepLinkCallBack(const std::string& deepLinkURL);

    /// Absent until the service answered. The answer is handed to the main thread first, since the
    /// component may be gone by the time it comes.
    std::optional<std::string> GoogleAdid;
    /// The last deferred deep link delivered; "" at first.
    std::string deepLink;
};

}  // namespace host
