#pragma once

#include <functional>
#include <string>

namespace sdk {

/// The second analytics service, of which the host uses the app instance id.
/// Its stand-in behaves as the device file's "services" member says for "appAnalytics".
class AppAnalyticsService {
public:
    struct InstanceIdAnswer {
        enum class Outcome { Completed, Failed, Cancelled };
        Outcome outcome = Outcome::Completed;
        std::string instanceId;
        /// Why it failed.
        std::string error;
    };

    virtual ~AppAnalyticsService() = default;

    /// Asks for this app instance's id; `answer` runs on a task thread of the service.
    virtual void RequestAppInstanceId(std::function<void(const InstanceIdAnswer&)> answer) = 0;
};

}  // namespace sdk
