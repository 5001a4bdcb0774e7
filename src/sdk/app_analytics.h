#pragma once

namespace sdk {

/// The second analytics service, of which the host uses the app instance id.
/// Its stand-in behaves as the device file's "services" member says for "appAnalytics".
class AppAnalyticsService {
public:
    virtual ~AppAnalyticsService() = default;
};

}  // namespace sdk
