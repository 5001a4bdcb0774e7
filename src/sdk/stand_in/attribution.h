#pragma once

#include "sdk/attribution.h"

#include <memory>

namespace sdk {

class ServiceContext;

/// Makes up the install's ids once per process and answers the advertising id later, from the
/// services thread. The deployment's "attribution" setting "deferredDeepLink", when present, is
/// delivered once after the start, as an install that came through a link would get it.
std::unique_ptr<AttributionService> MakeAttributionStandIn(ServiceContext& context);

}  // namespace sdk
