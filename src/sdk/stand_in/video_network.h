#pragma once

#include "sdk/video_network.h"

#include <memory>

namespace sdk {

class ServiceContext;

/// Records the configuration and every tracked event.
std::unique_ptr<VideoNetworkService> MakeVideoNetworkStandIn(ServiceContext& context);

}  // namespace sdk
