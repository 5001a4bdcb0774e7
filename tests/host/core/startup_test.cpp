#include "base/files.h"
#include "engine/app/runtime.h"
#include "engine/content/builtin_scenes.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/assets/asset_manager.h"
#include "host/core/component_types.h"
#include "host/core/event_manager.h"
#include "host/core/hotfixed_manager.h"
#include "host/core/loader.h"
#include "host/foundation/aes_tool.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/main_thread_dispatcher.h"
#include "support/host_fixture.h"

#include <gtest/gtest.h>

namespace {

struct Startup : testing_support::HostFixture {
    void SetUp() override {
        HostFixture::SetUp();
        host::RegisterComponentTypes();
        host::AESTool::SetSettings("SamplePasswordAbc",
                                   "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
        std::filesystem::create_directories(folder / "Builtin/Scenes");
        std::filesystem::create_directories(folder / "Builtin/Resources/Controllers");
        base::WriteFileAtomically(
            folder / "Builtin/Scenes/Login.scene",
            std::string_view(R"({"objects": [{"name": "Loader", "components": [{"type": "Loader"}]},
                                                                   {"name": "Reporter"}]})"));
        runtime.SetSceneBuilder(engine::BuildBuiltinScene);
    }
};

}  // namespace

TEST_F(Startup, BuildsThePersistentManagersInOrder) {
    base::WriteFileAtomically(folder / "Builtin/Resources/Controllers/AudioManager.prefab",
                              std::string_view(R"({"name": "AudioManager"})"));
    runtime.LoadSceneNow("Login");
    auto* module = engine::SceneObject::Find("GameRunTimeModule");
    ASSERT_NE(module, nullptr);
    const auto components = module->Components();
    ASSERT_GE(components.size(), 4u);
    EXPECT_TRUE(components[1]->Is<host::AssetManager>());
    EXPECT_TRUE(components[2]->Is<host::VelloMainThreadDispatcher>());
    EXPECT_TRUE(components[3]->Is<host::HotfixedManager>());
    EXPECT_NE(host::HotfixedManager::Instance()->GetHotfixEnv(), nullptr);
    EXPECT_EQ(host::BuildManager::ForceVersion, 83);  // the dispatcher made the build switches
    EXPECT_NE(engine::SceneObject::Find("GameSpineRoot"), nullptr);
    EXPECT_NE(engine::SceneObject::Find("AudioManager"), nullptr);  // the template's own name, no suffix
    EXPECT_EQ(runtime.TargetFrameRate(), 60);
    EXPECT_TRUE(platform.fullScreen);
    EXPECT_TRUE(host::AssetManager::Instance()->IsNewPackage());
    clock.Advance(0.1);
    runtime.Step();
    EXPECT_EQ(engine::SceneObject::Find("Reporter"), nullptr);

    // The managers survive the next scene load; the loader's own object does not.
    runtime.LoadSceneNow("Login");
    EXPECT_EQ(engine::SceneObject::Find("GameRunTimeModule"), module);
}

TEST_F(Startup, StopsWithoutTheAudioTemplate) {
    runtime.LoadSceneNow("Login");
    EXPECT_EQ(engine::SceneObject::Find("AudioManager"), nullptr);
    EXPECT_NE(host::AssetManager::Instance(), nullptr);
}
