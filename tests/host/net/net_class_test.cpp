/*
 * Runs the network status check once for each reachability in a table, each time under a freshly
 * installed platform, then pins two numeric constants.
 */
#include "host/net/net_class.h"

#include "engine/device/platform.h"

#include <gtest/gtest.h>

using engine::Reachability;
using host::NetClass;
using host::NetStatus;

// Guards against a reachability mapped to the wrong status, which would skip the restart offer.
TEST(NetClass, MapsReachability) {
    const std::pair<Reachability, NetStatus> cases[] = {
        {Reachability::NotReachable, NetStatus::None},
        {Reachability::ReachableViaCarrierDataNetwork, NetStatus::Mobile},
        {Reachability::ReachableViaLocalAreaNetwork, NetStatus::WiFi},
    };
    for (const auto& [reachability, status] : cases) {
        engine::Platform platform(engine::DeviceProfile{.reachability = reachability}, engine::AppPaths{});
        engine::Platform::Install(&platform);
        EXPECT_EQ(NetClass::CheckNetworkStatus(), status);
        // The platform is local to this pass of the loop, so it is uninstalled before it is
        // destroyed.
        engine::Platform::Install(nullptr);
    }
    // Pinned as a number, so that reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(NetStatus::WiFi), 1);
    EXPECT_EQ(NetClass::SENDMSGERROR, -10000);
}
