#include "host/foundation/build_manager.h"
#include "base/error.h"

#include <gtest/gtest.h>

using namespace host;

// Guards against code that reads the switches before start-up getting build values by accident,
// and against a construction that does not restore what the debug panel changed.
TEST(BuildManager, SwitchesTakeBuildValuesOnlyAtConstruction) {
    EXPECT_EQ(BuildManager::ForceVersion, 0);
    EXPECT_EQ(BuildManager::ResMode, ResMode::Editor);
    BuildManager::SetBuildSettings({.releaseServerUrl = "https://content.example.com/ovslot/"});
    EXPECT_EQ(BuildManager::ForceVersion, 0);
    BuildManager::GetInstance();
    EXPECT_EQ(BuildManager::ForceVersion, 83);
    EXPECT_EQ(BuildManager::RuntimeMode, RuntimeMode::Release);
    EXPECT_EQ(BuildManager::ResMode, ResMode::Download);
    EXPECT_FALSE(BuildManager::DesignMode);
    EXPECT_EQ(BuildManager::NetServerPort, 8001);
    EXPECT_EQ(BuildManager::NetTimeOut, 12000);
    EXPECT_EQ(BuildManager::NetWeakNet, 6000);
    EXPECT_EQ(BuildManager::NetServerIP, "");
    EXPECT_EQ(BuildManager::NetHotServerAddr, "https://content.example.com/ovslot/");

    BuildManager::NetHotServerAddr = "http://127.0.0.1:9000/ovslot/";
    BuildManager::GetInstance().Destroy();
    EXPECT_EQ(BuildManager::NetHotServerAddr, "http://127.0.0.1:9000/ovslot/");  // fields stay until rebuilt
    BuildManager::GetInstance();
    EXPECT_EQ(BuildManager::NetHotServerAddr, BuildManager::ReleaseNetServerURL);

    BuildManager::SetBuildSettings({.releaseServerUrl = "http://localhost:8080/ovslot/",
                                    .runtimeMode = RuntimeMode::Debug,
                                    .resMode = ResMode::Local,
                                    .designMode = true,
                                    .forceVersion = 90});
    BuildManager::GetInstance().Destroy();
    BuildManager::GetInstance();
    EXPECT_EQ(BuildManager::ForceVersion, 90);
    EXPECT_EQ(BuildManager::ResMode, ResMode::Local);
    EXPECT_TRUE(BuildManager::DesignMode);
}

// Guards against a deployment that would fetch content in the clear from another machine.
TEST(BuildManager, ServerAddressMustBeHttpsOrLoopback) {
    const std::pair<const char*, bool> cases[] = {
        {"https://cdn.example.com/game/ovslot/", true},
        {"HTTPS://cdn.example.com/ovslot/", true},
        {"http://127.0.0.1:8000/ovslot/", true},
        {"http://127.9.3.1/ovslot/", true},
        {"http://localhost/ovslot/", true},
        {"http://[::1]:8000/ovslot/", true},
        {"http://cdn.example.com/ovslot/", false},
        {"http://128.0.0.1/ovslot/", false},
        {"http://127.0.0.1.example.com/ovslot/", false},
        {"http://127.0.0.1@cdn.example.com/ovslot/", false},
        {"https://cdn.example.com/ovslot", false},
        {"https:///ovslot/", false},
        {"ftp://127.0.0.1/ovslot/", false},
        {"", false},
    };
    for (const auto& [url, accepted] : cases) {
        if (accepted)
            EXPECT_NO_THROW(BuildManager::SetBuildSettings({.releaseServerUrl = url})) << url;
        else
            EXPECT_THROW(BuildManager::SetBuildSettings({.releaseServerUrl = url}), base::ArgumentError)
                << url;
    }
}
