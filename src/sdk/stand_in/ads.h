#pragma once

#include "sdk/ads.h"

#include <memory>

namespace sdk {

class ServiceContext;

/// Keeps one loaded ad per unit: an ad must be loaded before it shows, and a show uses it up.
/// "fail" fails loads and shows; "silent" never finishes initialising.
std::unique_ptr<AdService> MakeAdStandIn(ServiceContext& context);

}  // namespace sdk
