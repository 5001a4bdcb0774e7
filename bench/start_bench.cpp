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
#include "content_server.h"

#include <fmt/core.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr auto FlowWaits = std::chrono::milliseconds(800);

/// A process of ours with its standard output and error in one pipe; killed if still running when
/// dropped.
class Child {
public:
    explicit Child(std::vector<std::string> arguments) {
        int ends[2];
        if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        output = ends[0];
        if (failed) {
            ::close(output);
            throw std::runtime_error("cannot start " + arguments[0]);
        }
    }
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            Wait();
        }
        ::close(output);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    /// Reads until `line` appears (true) or the output ends (false).
    bool ReadUntil(std::string_view line) {
        while (seen.find(line) == std::string::npos)
            if (!ReadSome()) return false;
        return true;
    }
    /// Reads everything and waits for the end; the exit status.
    int Finish() {
        while (ReadSome()) {
        }
        return Wait();
    }
    const std::string& Seen() const { return seen; }

private:
    bool ReadSome() {
        char buffer[4096];
        const auto n = ::read(output, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    int Wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }

    pid_t pid = -1;
    int output = -1;
    std::string seen;
};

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
        // No game or chat server here: a dev server left running must not answer these runs.
        deployment.erase("gameServer");
        deployment.erase("chatServer");
        base::WriteFileAtomically(root / "game/deployment.json", deployment.dump());
        Tool({REELHOST_PACK, "package", (root / "game").string(), (root / "package").string()});
        Tool({REELHOST_PACK, "publish", (root / "game").string(), (root / "tree").string(), "--version",
              "1.0.83.1", "--host", server->RootUrl()});
        // The first start lays out the data folder; every later one finds it current.
        TimeToGameStart();
        for (const auto& item : fs::directory_iterator(root / "data/files"))
            if (item.path().filename() != "GameConfig.xml")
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
