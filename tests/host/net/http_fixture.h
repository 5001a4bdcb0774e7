#pragma once

#include "base/bytes.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/device/platform.h"
#include "host/core/component_types.h"
#include "host/foundation/build_manager.h"
#include "host/net/http/http_manager.h"
#include "support/system_popups.h"
#include "support/temp_folder.h"
#include "test_game_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

/// The deployment values of the shared test keys.
inline host::HttpManager::Settings TestHttpSettings() {
    return {.payloadKey = "w7Rk#pB2m&Yt9cE!",
            .loginKeyBytes = base::FromHex("0a1b2c3d"),
            .logKeyBytes = base::FromHex("00112233445566778899aabb"),
            .messageAddend = 7919};
}

// The server is a base of its own so that it outlives the engine, whose web client closes its
// kept-alive connection first.
struct GameServerBase {
    TestGameServer server;
};

/// A game server, the engine and the HTTP manager with the test keys; every delegate call and
/// every error line is recorded.
struct HttpFixture : GameServerBase, ::testing::Test {
    struct Outcome {
        bool success = false;
        std::int32_t code = 0;
        std::optional<std::string> data;
        std::optional<std::string> requestId;
    };

    TempFolder folder;
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::Platform platform{
        engine::DeviceProfile{},
        engine::AppPaths{.data = folder.Path(), .builtin = folder / "Builtin", .appData = folder.Path()}};
    host::HttpManager& http = host::HttpManager::GetInstance();
    std::vector<Outcome> outcomes;
    std::vector<std::string> errors;
    int sink = 0;

    void SetUp() override {
        engine::Platform::Install(&platform);
        host::BuildManager::SetBuildSettings({.releaseServerUrl = "https://content.example/ovslot/"});
        host::RegisterComponentTypes();
        WriteSystemPopupTemplates(folder / "Builtin");
        host::HttpManager::SetSettings(TestHttpSettings());
        sink = base::log::AddSink([this](base::LogLevel level, std::string_view line) {
            if (level == base::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        base::log::RemoveSink(sink);
        engine::Platform::Install(nullptr);
    }

    host::HttpManager::JMSuccessCallBack Success() { return Recorder(true); }
    host::HttpManager::JMFailedCallBack Failed() { return Recorder(false); }

    /// Runs frames until the condition holds, for at most about `seconds` of real time.
    template <class Done>
    bool FramesUntil(Done done, double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            clock.Advance(1.0 / 60);
            runtime.Step();
        }
        return true;
    }
    bool Completed(std::size_t count = 1) {
        return FramesUntil([&] { return outcomes.size() >= count; });
    }

    static std::optional<base::Bytes> Bytes(std::string_view text) { return base::ToBytes(text); }

private:
    base::Delegate<void(std::int32_t, std::optional<base::Bytes>, std::optional<std::string>)> Recorder(
        bool success) {
        return [this, success](std::int32_t code, std::optional<base::Bytes> data,
                               std::optional<std::string> id) {
            std::optional<std::string> text;
            if (data) text = std::string(base::AsText(*data));
            outcomes.push_back({success, code, std::move(text), std::move(id)});
        };
    }
};

}  // namespace testing_support
