#pragma once

#include "sdk/app_analytics.h"

#include <memory>

namespace sdk {

class ServiceContext;

/// Answers the app instance id (made up once per process) from the services thread; "fail"
/// answers a failure.
std::unique_ptr<AppAnalyticsService> MakeAppAnalyticsStandIn(ServiceContext& context);

}  // namespace sdk
