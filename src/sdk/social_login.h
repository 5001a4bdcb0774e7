#pragma once

namespace sdk {

/// The social-login service: initialisation, login, refresh, logout, graph requests, link sharing.
/// Its stand-in behaves as the device file's "services" member says for "login".
class SocialLoginService {
public:
    virtual ~SocialLoginService() = default;
};

}  // namespace sdk
