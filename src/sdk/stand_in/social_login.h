#pragma once

#include "sdk/social_login.h"

#include <memory>

namespace sdk {

class ServiceContext;

/// Keeps a signed-in state and a token of its own making; every answer comes from the services
/// thread. "fail" refuses the initialisation, logins, refreshes, graph requests and shares.
std::unique_ptr<SocialLoginService> MakeSocialLoginStandIn(ServiceContext& context);

}  // namespace sdk
