/*
 * Maps the current platform profile's reachability to a network state on each call and keeps
 * nothing, so a caller asks again to notice changes.
 */
#include "host/net/net_class.h"

#include "engine/device/platform.h"

namespace host {

NetStatus NetClass::CheckNetworkStatus() {
    switch (engine::Platform::Current().Profile().reachability) {
        case engine::Reachability::ReachableViaCarrierDataNetwork:
            return NetStatus::Mobile;
        case engine::Reachability::ReachableViaLocalAreaNetwork:
            return NetStatus::WiFi;
        default:
            return NetStatus::None;
    }
}

}  // namespace host
