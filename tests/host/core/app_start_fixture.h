/*
 * Lays out a small app folder on disk, starts the engine runtime on it and records what the app
 * does, so that tests can check events, process kills and log lines. SetUp writes the content and
 * starts capturing the log. A test then calls Start, which installs the platform before it makes
 * the runtime and loads the Login scene. After that Frame and Absence move time by advancing the
 * clock the runtime was given. TearDown ends the runtime first and then resets the process-wide
 * state that would reach the next test.
 */
#pragma once

#include "base/files.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/content/builtin_scenes.h"
#include "engine/device/platform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "host/core/change_direct_scene.h"
#include "host/core/component_types.h"
#include "host/core/event_manager.h"
#include "host/foundation/aes_tool.h"
#include "host/foundation/build_manager.h"
#include "host/platform/vello_native_manager.h"
#include "support/service_stand_ins.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

using host::VelloNativeManager;
using host::Custom::EventBaseID;

// The app started from its first scene on a manual clock, so that an absence of any length takes
// no time.
struct AppStart : ::testing::Test {
    testing_support::TempFolder folder;
    std::optional<ServiceStandIns> services;
    engine::ManualClock clock;
    // Empty until Start, which is why TearDown checks it: a test that never starts the app still
    // tears down.
    std::optional<engine::Runtime> runtime;
    engine::DeviceProfile device;
    std::unique_ptr<engine::Platform> platform;
    std::vector<std::int32_t> events;
    std::vector<bool> kills;  // what the host app's process kill was asked: relaunch or not
    // Taken by the log sink when it appends to lines and by Logged when it reads them.
    std::mutex linesLock;
    std::vector<std::string> lines;
    int sink = 0;

    void SetUp() override {
        host::RegisterComponentTypes();
        host::AESTool::SetSettings("SamplePasswordAbc",
                                   "c2FtcGxlLXNhbHQtMTZieQ==", "c2FtcGxlLWl2LTE2Ynl0ZQ==");
        host::BuildManager::SetBuildSettings({.releaseServerUrl = "https://content.example/ovslot/"});
        std::filesystem::create_directories(folder / "Builtin/Scenes");
        std::filesystem::create_directories(folder / "Builtin/Resources/Controllers");
        base::WriteFileAtomically(
            folder / "Builtin/Scenes/Login.scene",
            std::string_view(R"({"objects": [{"name": "Loader", "components": [{"type": "Loader"}]}]})"));
        base::WriteFileAtomically(folder / "Builtin/Scenes/ChangeDirectScene.scene",
                                  base::ReadFileText(std::filesystem::path(REELHOST_SAMPLE) /
                                                     "Assets/Scenes/ChangeDirectScene.scene"));
        base::WriteFileAtomically(folder / "Builtin/Resources/Controllers/AudioManager.prefab",
                                  std::string_view(R"({"name": "AudioManager"})"));
        // The outside services' controllers and the store's catalogue, as the sample ships them.
        const auto resources = std::filesystem::path(REELHOST_SAMPLE) / "Assets/Resources";
        for (const char* file :
             {"Controllers/ThinkingSdk.prefab", "Controllers/Adjust.prefab", "ProductCatalog.json"})
            std::filesystem::copy_file(resources / file, folder / "Builtin/Resources" / file,
                                       std::filesystem::copy_options::overwrite_existing);
        sink = base::log::AddSink([this](base::LogLevel, std::string_view line) {
            const std::lock_guard guard(linesLock);
            lines.emplace_back(line);
        });
        // These statics outlive a test in the same process, so a pause left over from one would
        // otherwise count in the next.
        VelloNativeManager::OnPauseTime = 0;
        VelloNativeManager::OnPaused = false;
        VelloNativeManager::RestartType = 0;
    }
    void TearDown() override {
        // Shut down while the platform, the services and the log sink are still in place, so lines
        // logged on the way out are captured too.
        if (runtime) runtime->Shutdown();
        runtime.reset();
        services.reset();
        host::Custom::ChangeDirectScene::sDestSceneName = "Login";
        host::Custom::ChangeDirectScene::sReleaseFunc = nullptr;
        // Start installed a raw pointer to this fixture's platform, so it is withdrawn before the
        // fixture is destroyed. The sink below captures the fixture as well and goes for the same
        // reason.
        engine::Platform::Install(nullptr);
        base::log::RemoveSink(sink);
    }
    void Start(engine::RuntimePlatform on = engine::RuntimePlatform::Android,
               base::Json behaviours = base::Json::object()) {
        services.emplace(std::move(behaviours));
        device.platform = on;
        platform = std::make_unique<engine::Platform>(device, engine::AppPaths{.data = folder.Path(),
                                                                               .streaming = folder.Path(),
                                                                               .persistent = folder / "files",
                                                                               .builtin = folder / "Builtin",
                                                                               .appData = folder.Path()});
        // A kill request is just noted, with its relaunch flag, and the test process runs on.
        platform->onProcessKilled = [this](bool relaunch) { kills.push_back(relaunch); };
        engine::Platform::Install(platform.get());
        runtime.emplace(clock);
        runtime->SetSceneBuilder(engine::BuildBuiltinScene);
        runtime->LoadSceneNow("Login");
        // One frame runs before the listener is added, so events sent while Login loads or during
        // that frame are not in events.
        Frame();
        host::Custom::CSEventManager::Instance().AddListener(host::Custom::EventAction(
            [this](const std::shared_ptr<host::Custom::Event>& event) { events.push_back(event->EventID); }));
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        runtime->Step();
    }
    /// Leaves the app for `seconds` and comes back, as the engine's pause callback reports it.
    void Absence(double seconds) {
        // No frame is stepped in between: Absence(3600) moves the clock by an hour in one jump and
        // returns at once.
        runtime->SetPaused(true);
        clock.Advance(seconds);
        runtime->SetPaused(false);
    }
    // Searches the lines captured since SetUp for a substring, so a match may come from the app's
    // start.
    bool Logged(std::string_view part) {
        const std::lock_guard guard(linesLock);
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::size_t Count(std::int32_t id) const { return std::count(events.begin(), events.end(), id); }
};

}  // namespace testing_support
