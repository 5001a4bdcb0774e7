#pragma once

#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "host/foundation/build_manager.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace testing_support {

/// An engine on a manual clock over a platform whose folders all lie in a temporary folder (saved
/// files under files/, built-in content under Builtin/), and build settings that name a content
/// server. The platform is installed for the test and removed after it; a fixture that adds its
/// own set-up calls these first and its own tear-down calls this one last.
struct HostFixture : ::testing::Test {
    TempFolder folder;
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::Platform platform{engine::DeviceProfile{}, engine::AppPaths{.data = folder.Path(),
                                                                        .streaming = folder.Path(),
                                                                        .persistent = folder / "files",
                                                                        .builtin = folder / "Builtin",
                                                                        .appData = folder.Path()}};

    void SetUp() override {
        engine::Platform::Install(&platform);
        host::BuildManager::SetBuildSettings({.releaseServerUrl = "https://content.example/ovslot/"});
    }
    void TearDown() override { engine::Platform::Install(nullptr); }
};

}  // namespace testing_support
