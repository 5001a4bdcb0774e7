#pragma once

#include "sdk/analytics.h"

#include <filesystem>
#include <memory>

namespace sdk {

class ServiceContext;

/// Records every tracked event as `{"service": "analytics", "event": name, "properties": {...}}`,
/// with the super properties set at that moment beneath the event's own. The install's ids are kept
/// in `dataFolder`, so they outlive a start as a device's do.
std::unique_ptr<AnalyticsService> MakeAnalyticsStandIn(ServiceContext& context,
                                                       const std::filesystem::path& dataFolder);

}  // namespace sdk
