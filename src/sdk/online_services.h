#pragma once

namespace sdk {

/// The engine's online-services core that purchasing needs initialised.
/// Its stand-in behaves as the device file's "services" member says for "online".
class OnlineServices {
public:
    virtual ~OnlineServices() = default;
};

}  // namespace sdk
