// The player's start when the content is already current: the real player, packed sample and a
// loopback content server publishing what the package holds, with a data folder that an earlier
// start brought up to date. Timed from starting the process to the sample's "GameMain.Start" line.
//
// The loading screen waits 0.8 s on purpose (0.3 s to settle, 0.5 s before the hand-over), so the
// floor is those 0.8 s beside a start of the same player that only prints its help. The limit
// of 1.5 allows 0.4 s beyond the waits, and half a process start more.
#include "base/files.h"
#include "base/json.h"
#include "bench_case.h"
#include "child_process.h"
#include "content_server.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::Child;
using SteadyClock = std::chrono::steady_clock;

constexpr auto FlowWaits = std::chrono::milliseconds(800);

/// The packed sample, a content server publishing the same content, and a data folder that is current.
struct StartWorld {
    fs::path root = fs::temp_directory_path() / fmt::format("reelhost-start-bench-{}", ::getpid());
    std::unique_ptr<devserver::ContentServer> server;

    StartWorld() {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(REELHOST_SAMPLE, root / "game", fs::copy_options::recursive);
        fs::create_directories(root / "tree");
        server = std::make_unique<devserver::ContentServer>(root / "tree", 0);
        auto deployment = base::ParseJson(base::ReadFileText(root / "game/deployment.json"), "deployment");
        deployment["contentServer"] = server->RootUrl();
        base::WriteFileAtomically(root / "game/deployment.json", deployment.dump());
        Tool({REELHOST_PACK, "package", (root / "game").string(), (root / "package").string()});
        Tool({REELHOST_PACK, "publish", (root / "game").string(), (root / "tree").string(), "--version",
              "1.0.83.1", "--host", server->RootUrl()});
        // The first start lays out the data folder; every later one finds it current.
        TimeToGameStart();
        // Folders there are the avatar caches the start makes, not downloads.
        for (const auto& item : fs::directory_iterator(root / "data/files"))
            if (item.is_regular_file() && item.path().filename() != "GameConfig.xml")
                throw std::runtime_error("the published content differs from the package's: " +
                                         item.path().filename().string() + " was downloaded");
    }
    ~StartWorld() {
        server.reset();
        std::error_code error;
        fs::remove_all(root, error);
    }

    static void Tool(std::vector<std::string> arguments) {
        Child tool(arguments);
        if (tool.Finish() != 0) throw std::runtime_error(arguments[0] + " failed:\n" + tool.Seen());
    }

    double TimeToGameStart() {
        const auto start = SteadyClock::now();
        Child player({REELHOST_PLAYER, "--package", (root / "package").string(), "--data",
                      (root / "data").string(), "--headless", "--seconds", "30"});
        if (!player.ReadUntil("GameMain.Start"))
            throw std::runtime_error("the sample did not start:\n" + player.Seen());
        return std::chrono::duration<double>(SteadyClock::now() - start).count();
    }

    static double FloorTime() {
        const auto start = SteadyClock::now();
        Child help({REELHOST_PLAYER, "--help"});
        help.Finish();
        std::this_thread::sleep_for(FlowWaits);
        return std::chrono::duration<double>(SteadyClock::now() - start).count();
    }
};

const bool registered = bench::Register([] {
    return std::vector<bench::Case>{
        {.name = "start: nothing to update",
         .limit = 1.5,
         .measure =
             [] {
                 StartWorld world;
                 // The best of five each, alternating, as the timed cases do.
                 double ours = 1e9, floor = 1e9;
                 for (int round = 0; round < 5; ++round) {
                     if (round % 2 == 0) ours = std::min(ours, world.TimeToGameStart());
                     floor = std::min(floor, StartWorld::FloorTime());
                     if (round % 2 == 1) ours = std::min(ours, world.TimeToGameStart());
                 }
                 return bench::Figures{ours * 1000, floor * 1000};
             },
         .unit = "ms"},
    };
});

}  // namespace
