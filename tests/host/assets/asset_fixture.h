#pragma once

#include "base/files.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/content/bundle_scrambler.h"
#include "engine/content/bundle_writer.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "host/assets/asset_manager.h"
#include "host/core/component_types.h"
#include "host/foundation/build_manager.h"
#include "support/system_popups.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

/// A package folder, a data folder, the engine and an asset manager, in a temporary folder.
struct AssetFixture : ::testing::Test {
    TempFolder folder;
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::Platform platform{engine::DeviceProfile{}, engine::AppPaths{.data = folder / "package",
                                                                        .streaming = folder / "package",
                                                                        .persistent = folder / "data/files",
                                                                        .builtin = folder / "package/Builtin",
                                                                        .appData = folder / "data"}};
    host::AssetManager* manager = nullptr;
    std::vector<std::string> errors;
    int sink = 0;

    static base::Bytes Key() { return base::FromHex("4142434445464748494a4b4c4d4e4f50515253545556"); }

    void SetUp() override {
        host::RegisterComponentTypes();
        WriteSystemPopupTemplates(platform.Paths().builtin);
        std::filesystem::create_directories(folder / "package/Bundle");
        std::filesystem::create_directories(folder / "data/files");
        engine::Platform::Install(&platform);
        UseResMode(host::ResMode::Download);
        host::AssetManager::SetBundleKey(Key());
        manager = &engine::SceneObject::Create("GameRunTimeModule")->AddComponent<host::AssetManager>();
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level == base::LogLevel::Error) errors.emplace_back(line);
        });
    }

    void TearDown() override {
        base::log::RemoveSink(sink);
        engine::Platform::Install(nullptr);
    }

    static void UseResMode(host::ResMode mode) {
        host::BuildManager::SetBuildSettings(
            {.releaseServerUrl = "https://content.example/ovslot/", .resMode = mode});
        host::BuildManager::GetInstance().Destroy();
        host::BuildManager::GetInstance();
    }

    static base::Bytes Bundle(const std::vector<std::pair<std::string, std::string>>& assets) {
        engine::BundleWriter writer;
        for (const auto& [path, text] : assets) writer.Add(path, base::ToBytes(text));
        return writer.Finish();
    }

    static base::Bytes Scrambled(base::Bytes bytes) {
        engine::BundleScrambler::Scramble(bytes, Key());
        return bytes;
    }

    void Ship(const std::string& name, const base::Bytes& bytes) {
        base::WriteFileAtomically(folder / "package/Bundle" / name, bytes);
    }
    void Download(const std::string& name, const base::Bytes& bytes) {
        base::WriteFileAtomically(folder / "data/files" / name, bytes);
    }

    void Frame() {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
    /// Steps frames until `done` holds, with a bound; background reads need real time.
    template <class F>
    bool FramesUntil(F&& done, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frame();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

}  // namespace testing_support
