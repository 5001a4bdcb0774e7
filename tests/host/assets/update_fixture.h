#pragma once

#include "base/files.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/assets/asset_manager.h"
#include "host/assets/check_file_md5_manager.h"
#include "host/core/component_types.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/ov_thread_manager.h"
#include "host/platform/platform_manager.h"
#include "support/system_popups.h"
#include "support/temp_folder.h"
#include "test_content_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

/// The shipped package, the data folder, a content server and a runtime with an asset manager and
/// the MD5 worker. The runtime can be thrown away mid-update, as a killed app is, and made anew.
struct UpdateFixture : ::testing::Test {
    static constexpr const char* Version = "1.0.83.1";
    static constexpr const char* Folder = "Android/1.0.83.1/";

    TempFolder folder;
    TestContentServer server;
    engine::ManualClock clock;
    std::unique_ptr<engine::Runtime> runtime;
    engine::Platform platform{engine::DeviceProfile{}, engine::AppPaths{.data = folder / "package",
                                                                        .streaming = folder / "package",
                                                                        .persistent = folder / "data/files",
                                                                        .builtin = folder / "package/Builtin",
                                                                        .appData = folder / "data"}};
    host::AssetManager* manager = nullptr;
    // Workers log too (the file checks, the downloads), so the lines are kept under a lock.
    mutable std::mutex linesLock;
    std::vector<std::string> lines;  // guarded by linesLock
    int sink = 0;

    struct Outcome {
        int completed = 0;
        std::vector<std::pair<int, std::string>> failures;
        std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    };

    void SetUp() override {
        host::RegisterComponentTypes();
        WriteSystemPopupTemplates(platform.Paths().builtin);
        std::filesystem::create_directories(folder / "package");
        std::filesystem::create_directories(folder / "data/files");
        engine::Platform::Install(&platform);
        host::BuildManager::SetBuildSettings({.releaseServerUrl = server.Root()});
        host::BuildManager::GetInstance().Destroy();
        host::BuildManager::GetInstance();
        host::PlatformManager::HotVersion = Version;
        host::PlatformManager::HotRootUrl = server.Root();
        host::PlatformManager::ForceCode = host::BuildManager::ForceVersion;  // content of this build
        sink = base::log::AddSink([this](base::LogLevel, std::string_view line) {
            const std::lock_guard guard(linesLock);
            lines.emplace_back(line);
        });
        Start();
    }

    void TearDown() override {
        Stop();
        host::CheckFileMD5Manager::GetInstance().Destroy();
        host::OVThreadManager::GetInstance().Destroy();
        base::log::RemoveSink(sink);
        engine::Platform::Install(nullptr);
    }

    /// A fresh start of the app.
    void Start() {
        runtime = std::make_unique<engine::Runtime>(clock);
        host::CheckFileMD5Manager::GetInstance();
        manager = &engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::AssetManager>();
    }
    /// The app is gone at once, wherever it was.
    void Stop() {
        manager = nullptr;
        runtime.reset();
    }

    void Ship(const Publication& shipped) {
        base::WriteFileAtomically(folder / "package/GameConfig.xml", shipped.Manifest());
    }
    std::filesystem::path Stored(const std::string& name) const { return folder / "data/files" / name; }
    std::string StoredText(const std::string& name) const { return base::ReadFileText(Stored(name)); }

    void Frame() {
        clock.Advance(1.0 / 60);
        runtime->Step();
    }
    /// Steps frames until `done` holds; the loopback transfers need real time, so each frame
    /// yields the processor briefly. Bounded.
    template <class F>
    bool FramesUntil(F&& done, int limit = 3000) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frame();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    void BeginDownload(Outcome& outcome) {
        manager->BeginDownload(
            [&outcome](std::int64_t done, std::int64_t total) { outcome.progress.emplace_back(done, total); },
            [&outcome] { ++outcome.completed; },
            [&outcome](std::int32_t code, const std::string& message) {
                outcome.failures.emplace_back(code, message);
            });
    }
    void ClearLines() {
        const std::lock_guard guard(linesLock);
        lines.clear();
    }
    bool Logged(std::string_view part) const {
        const std::lock_guard guard(linesLock);
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    /// Files in the data folder that an unfinished write left.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> found;
        for (const auto& item : std::filesystem::directory_iterator(folder / "data/files"))
            if (base::IsAtomicWriteLeftover(item.path())) found.push_back(item.path().filename().string());
        return found;
    }
};

}  // namespace testing_support
