#pragma once

namespace sdk {

/// The product-analytics service: events, super properties, account login.
/// Its stand-in behaves as the device file's "services" member says for "analytics".
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
};

}  // namespace sdk
