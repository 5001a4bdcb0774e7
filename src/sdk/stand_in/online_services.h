#pragma once

#include "sdk/online_services.h"

#include <memory>

namespace sdk {

class ServiceContext;

/// Initialises a little later from the services thread; "fail" ends uninitialised, "silent" never ends.
std::unique_ptr<OnlineServices> MakeOnlineServicesStandIn(ServiceContext& context);

}  // namespace sdk
