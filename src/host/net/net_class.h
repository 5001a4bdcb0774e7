#pragma once

#include <cstdint>

namespace host {

enum class NetStatus { None = 0, WiFi = 1, Mobile = 2 };

/// The device's network reachability, and the failure code of a request that was never made.
class NetClass {
public:
    static constexpr std::int32_t SENDMSGERROR = -10000;

    /// Carrier data gives Mobile, a local network WiFi, anything else None.
    static NetStatus CheckNetworkStatus();
};

}  // namespace host
