#pragma once

#include "chat_server.h"
#include "game_server.h"

#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_device.h"
#include "engine/device/platform.h"
#include "player/app_layout.h"
#include "player/host_setup.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

/// What the process holds, as the system counts it.
struct ProcessUsage {
    int threads = 0;
    int descriptors = 0;
    long residentKb = 0;
};
ProcessUsage MeasureProcess();

/// The packed sample run inside this process against in-process game and chat servers, on a
/// manual clock (so the loading screen's waits take no time), with the outside services' stand-ins.
/// The sample spins as long as it runs, so a request and the chat connection are always in flight.
class InProcessApp {
public:
    /// Packs the sample with `packTool` into `root`.
    InProcessApp(const std::filesystem::path& root, const std::string& packTool, const std::string& sample);
    ~InProcessApp();
    InProcessApp(const InProcessApp&) = delete;
    InProcessApp& operator=(const InProcessApp&) = delete;

    /// Steps frames until `done` holds or `limit` frames have run; each frame also gives the
    /// loopback transfers a millisecond of real time.
    bool FramesUntil(const std::function<bool()>& done, int limit = 6000);
    /// Until the sample has logged in and its chat is connected `times` times in all.
    bool UntilPlaying(int times);
    /// The in-process restart, as a restart of type 1 asks for it.
    void Restart();
    /// How many lines so far held one of the watched parts ("GameMain.Start", "logged in: ",
    /// "chat: connected", "SdkManager HandleSystemPopLogic end"); others count 0.
    int Count(std::string_view part) const;
    /// The last few hundred lines, for a failure message. Nothing else is kept, so that a long run
    /// measures the app and not its log.
    std::string Log() const;

private:
    std::filesystem::path root;
    std::unique_ptr<devserver::GameServer> game;
    std::unique_ptr<devserver::ChatServer> chat;
    engine::ManualClock clock;
    std::optional<player::AppLayout> layout;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::AudioDevice> audio;
    std::optional<player::InstalledServices> services;
    mutable std::mutex linesLock;
    std::vector<std::pair<std::string, int>> watched;
    std::vector<std::string> recent;
    std::size_t next = 0;
    int sink = 0;
};

}  // namespace testing_support
