#pragma once

namespace sdk {

/// Local notifications with the runtime permission.
/// Its stand-in behaves as the device file's "services" member says for "notifications".
class NotificationService {
public:
    virtual ~NotificationService() = default;
};

}  // namespace sdk
