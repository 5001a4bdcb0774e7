/*
 * Checks scene changes frame by frame on a manual clock. LoadScene counts progress over many
 * frames and reports through three callbacks, while LoadSceneDirectly names the new scene at once
 * and shows it at the end of the frame. RestartToLoginScene goes through an intermediate scene
 * that releases the persistent objects before Login starts anew. The scenes are small JSON files
 * in the temporary folder, each with its own root object, so finding a root by name tells which
 * scene is there.
 */
#include "host/core/scene_manager.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/content/builtin_scenes.h"
#include "engine/device/platform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "host/core/change_direct_scene.h"
#include "host/core/component_types.h"
#include "host/core/hotfixed_manager.h"
#include "host/foundation/aes_tool.h"
#include "host/foundation/build_manager.h"
#include "support/host_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using host::Custom::ChangeDirectScene;
using host::Custom::SceneManager;

namespace {

struct SceneSwitching : testing_support::HostFixture {
    std::vector<std::string> errors;
    int sink = 0;

    // The base set-up comes first. The component types are registered before a scene is loaded
    // because scene files name components by type, as the Login scene does with "Loader".
    void SetUp() override {
        HostFixture::SetUp();
        host::RegisterComponentTypes();
        host::AESTool::SetSettings("SamplePasswordAbc",
                                   "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
        WriteScene("Main", R"({"objects": [{"name": "MainRoot"}]})");
        WriteScene("Other", R"({"objects": [{"name": "OtherRoot"}]})");
        runtime.SetSceneBuilder(engine::BuildBuiltinScene);
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level == base::LogLevel::Error) errors.emplace_back(line);
        });
    }
    // The destination and the release function are static, so they are put back here or they would
    // carry over into the next test. The base fixture is taken down last.
    void TearDown() override {
        base::log::RemoveSink(sink);
        ChangeDirectScene::sDestSceneName = "Login";
        ChangeDirectScene::sReleaseFunc = nullptr;
        HostFixture::TearDown();
    }
    void WriteScene(const std::string& name, std::string_view text) {
        std::filesystem::create_directories(folder / "Builtin/Scenes");
        base::WriteFileAtomically(folder / "Builtin/Scenes" / (name + ".scene"), text);
    }
    // Creates a new module object at each call, so a test calls it once and keeps the reference;
    // the scene object owns the component.
    SceneManager& Manager() {
        auto* module = engine::SceneObject::Create("GameRunTimeModule");
        return module->AddComponent<SceneManager>();
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
};

// What the callbacks of one change saw, with the frame of each call.
struct Calls {
    std::vector<std::pair<std::int64_t, float>> progress;
    // Frame counts are not negative, so -1 means that the callback has not run yet.
    std::int64_t begun = -1, loaded = -1;

    // The callbacks keep a pointer to this object, so it has to outlive the change it watches.
    void Start(SceneManager& manager, const std::string& scene) {
        auto& runtime = engine::Runtime::Current();
        manager.LoadScene(
            scene, [this, &runtime] { begun = runtime.FrameCount(); },
            [this, &runtime](float value) { progress.emplace_back(runtime.FrameCount(), value); },
            [this, &runtime] { loaded = runtime.FrameCount(); });
    }
};

}  // namespace

TEST_F(SceneSwitching, CountsOnePercentAFrameThenActivates) {
    auto& manager = Manager();
    Calls calls;
    calls.Start(manager, "Main");
    // The limit leaves room beyond the 90 counted frames and ends the loop if the change never
    // completes.
    for (int frame = 0; frame < 120 && calls.loaded < 0; ++frame) {
        Frame();
        // The new scene appears only after the count has reached 90.
        if (calls.progress.size() < 90) {
            EXPECT_EQ(engine::SceneObject::Find("MainRoot"), nullptr);
        }
    }
    ASSERT_EQ(calls.progress.size(), 90u);
    for (std::size_t i = 0; i < calls.progress.size(); ++i) {
        // The values run from 0.01 at index 0 to 0.90 at index 89; the count does not go on to 1.
        EXPECT_FLOAT_EQ(calls.progress[i].second, static_cast<float>(i + 1) / 100);
        if (i > 0) {
            // One step in each frame, with no frame skipped or used twice.
            EXPECT_EQ(calls.progress[i].first, calls.progress[i - 1].first + 1);
        }
    }
    EXPECT_EQ(calls.begun, 1);
    // The three callbacks keep their order across frames: begin, then the progress steps, then
    // loaded, none sharing a frame with the next stage.
    EXPECT_GT(calls.progress.front().first, calls.begun);
    EXPECT_GT(calls.loaded, calls.progress.back().first);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Main");
    EXPECT_NE(engine::SceneObject::Find("MainRoot"), nullptr);
    EXPECT_EQ(manager.GetCurSceneName(), "Main");
    EXPECT_EQ(manager.LastScene, "Initialize");
    // A finished change leaves neither a load nor a running routine behind.
    EXPECT_EQ(manager.LoadingAsync, nullptr);
    EXPECT_FALSE(manager.changeSceneCor.IsRunning());
}

TEST_F(SceneSwitching, ASecondChangeStopsTheFirstAndHoldsItsLoad) {
    auto& manager = Manager();
    Calls first, second;
    first.Start(manager, "Main");
    for (int frame = 0; frame < 5; ++frame) Frame();
    // Keeps hold of the first load, since the second change replaces the manager's own reference.
    const auto firstLoad = manager.LoadingAsync;
    ASSERT_NE(firstLoad, nullptr);
    const auto shownBefore = first.progress.size();
    ASSERT_GT(shownBefore, 0u);

    second.Start(manager, "Other");
    // Holds before another frame has run. Without it the first load could still activate and bring
    // Main in over Other.
    EXPECT_FALSE(firstLoad->ActivationAllowed());
    for (int frame = 0; frame < 120 && second.loaded < 0; ++frame) Frame();
    ASSERT_GE(second.loaded, 0);
    EXPECT_EQ(first.progress.size(), shownBefore);
    EXPECT_LT(first.loaded, 0);
    EXPECT_FALSE(firstLoad->IsDone());
    EXPECT_EQ(engine::SceneObject::Find("MainRoot"), nullptr);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Other");
    EXPECT_EQ(manager.GetCurSceneName(), "Other");
    // Main never became the current scene, so it does not appear as the last one either.
    EXPECT_EQ(manager.LastScene, "Initialize");
}

TEST_F(SceneSwitching, AnEmptyNameIsLoggedAndOnlyTheDirectFormStopsARunningChange) {
    auto& manager = Manager();
    Calls calls;
    calls.Start(manager, "Main");
    Frame();
    Frame();
    manager.LoadScene("", nullptr, nullptr, nullptr);
    // The counted form checks the name before it touches the running change, which therefore goes
    // on.
    EXPECT_TRUE(manager.changeSceneCor.IsRunning());
    ASSERT_EQ(errors.size(), 1u);

    // Taken before the call because the manager drops its own reference when it stops the change.
    const auto load = manager.LoadingAsync;
    manager.LoadSceneDirectly("");
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_NE(errors.back().find("名称为空"), std::string::npos);
    EXPECT_FALSE(manager.changeSceneCor.IsRunning());
    EXPECT_EQ(manager.LoadingAsync, nullptr);
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->ActivationAllowed());
    // More frames than the 90 a change counts, so one that was still alive would have finished by
    // now.
    for (int frame = 0; frame < 100; ++frame) Frame();
    EXPECT_LT(calls.loaded, 0);
    EXPECT_EQ(manager.GetCurSceneName(), "Initialize");
}

TEST_F(SceneSwitching, TheDirectFormNamesTheSceneAtOnceAndReplacesItAtTheFrameEnd) {
    auto& manager = Manager();
    EXPECT_EQ(manager.GetCurSceneName(), "Initialize");
    EXPECT_EQ(manager.LastScene, "");
    manager.LoadSceneDirectly("Main");
    EXPECT_EQ(manager.GetCurSceneName(), "Main");
    EXPECT_EQ(manager.LastScene, "Initialize");
    // The name is already Main here, but its objects are not there until the frame has run.
    EXPECT_EQ(engine::SceneObject::Find("MainRoot"), nullptr);
    Frame();
    EXPECT_NE(engine::SceneObject::Find("MainRoot"), nullptr);
    EXPECT_EQ(SceneManager::Instance(), &manager);  // kept across the load
}

TEST_F(SceneSwitching, RestartReleasesThePersistentObjectsAndStartsLoginAgain) {
    // The Loader component is what brings up the root objects again, both at the first start and
    // after the restart.
    WriteScene("Login", R"({"objects": [{"name": "Loader", "components": [{"type": "Loader"}]}]})");
    WriteScene("ChangeDirectScene", base::ReadFileText(std::filesystem::path(REELHOST_SAMPLE) /
                                                       "Assets/Scenes/ChangeDirectScene.scene"));
    std::filesystem::create_directories(folder / "Builtin/Resources/Controllers");
    base::WriteFileAtomically(folder / "Builtin/Resources/Controllers/AudioManager.prefab",
                              std::string_view(R"({"name": "AudioManager"})"));
    runtime.LoadSceneNow("Login");
    Frame();
    auto* manager = SceneManager::Instance();
    ASSERT_NE(manager, nullptr);
    // A value the fresh manager would not have: reading "Initialize" after the restart proves that
    // the state was not carried over.
    manager->CurScene = "Main";

    // Handles rather than names, since the new run creates objects with the same names and a
    // search would find those.
    const engine::Handle<engine::SceneObject> oldModule(engine::SceneObject::Find("GameRunTimeModule"));
    const engine::Handle<engine::SceneObject> oldSpine(engine::SceneObject::Find("GameSpineRoot"));
    const engine::Handle<engine::SceneObject> oldAudio(engine::SceneObject::Find("AudioManager"));
    const engine::Handle<host::HotfixedManager> oldHotfix(host::HotfixedManager::Instance());
    ASSERT_TRUE(oldModule && oldSpine && oldAudio && oldHotfix);

    manager->RestartToLoginScene();
    Frame();  // the intermediate scene loads and releases the old run
    EXPECT_FALSE(oldModule);
    EXPECT_FALSE(oldSpine);
    EXPECT_FALSE(oldAudio);
    EXPECT_FALSE(oldHotfix);
    EXPECT_EQ(runtime.ActiveScene().Name(), "ChangeDirectScene");
    // Login follows within a few frames of the intermediate scene; the limit keeps a restart that
    // hangs from looping for ever.
    for (int frame = 0; frame < 4 && runtime.ActiveScene().Name() != "Login"; ++frame) Frame();
    EXPECT_EQ(runtime.ActiveScene().Name(), "Login");

    auto* restarted = SceneManager::Instance();
    ASSERT_NE(restarted, nullptr);
    EXPECT_EQ(restarted->GetCurSceneName(), "Initialize");
    EXPECT_NE(host::HotfixedManager::Instance(), nullptr);
    EXPECT_NE(engine::SceneObject::Find("AudioManager"), nullptr);
    // Exactly one of each root object: nothing of the old run stayed behind.
    for (const std::string name : {"GameRunTimeModule", "GameSpineRoot", "AudioManager"}) {
        // Counted over the roots of every loaded scene, because a search by name returns one
        // object and would hide a second.
        int count = 0;
        for (auto* scene : runtime.LoadedScenes())
            for (auto* root : scene->Roots()) count += root->Name() == name;
        EXPECT_EQ(count, 1) << name;
    }
}
