#pragma once

namespace sdk {

/// Push messaging: dependencies, topic, permission, registration token, messages.
/// Its stand-in behaves as the device file's "services" member says for "push".
class PushService {
public:
    virtual ~PushService() = default;
};

}  // namespace sdk
