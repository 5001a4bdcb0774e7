#pragma once

namespace sdk {

/// Customer support: initialisation, login, support screen, user data, unread counts.
/// Its stand-in behaves as the device file's "services" member says for "support".
class SupportService {
public:
    virtual ~SupportService() = default;
};

}  // namespace sdk
