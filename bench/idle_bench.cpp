// The headless sample idling in its lobby: the real player on the packed sample, with loopback
// content, game and chat servers, as `./dev run` starts it. After it has logged in and its chat is
// connected it settles for 3 s, then 10 s of its processor time and its resident memory at the
// end are read from /proc. These two cases compare with the budgets themselves (40 MiB and 2% of a
// core) rather than with a floor: the floor column holds the budget.
#include "base/bytes.h"
#include "base/files.h"
#include "base/json.h"
#include "bench_case.h"
#include "chat_server.h"
#include "child_process.h"
#include "content_server.h"
#include "game_server.h"

#include <fmt/core.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double MemoryBudgetMiB = 40;
constexpr double ProcessorBudgetPercent = 2;
constexpr auto Settle = std::chrono::seconds(3);
constexpr auto Window = std::chrono::seconds(10);

void Tool(std::vector<std::string> arguments) {
    bench::Child tool(arguments);
    if (tool.Finish() != 0) throw std::runtime_error(arguments[0] + " failed:\n" + tool.Seen());
}

/// User and system time of a process so far, in seconds.
double ProcessorSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are plain.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index)
        if (index == 14 || index == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double ResidentMiB(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(file, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    throw std::runtime_error("no resident size for the player");
}

struct IdleFigures {
    double residentMiB;
    double processorPercent;
};

IdleFigures MeasureIdle() {
    const fs::path root = fs::temp_directory_path() / fmt::format("reelhost-idle-bench-{}", ::getpid());
    fs::remove_all(root);
    fs::create_directories(root / "tree");
    fs::copy(REELHOST_SAMPLE, root / "game", fs::copy_options::recursive);
    auto deployment = base::ParseJson(base::ReadFileText(root / "game/deployment.json"), "deployment");
    devserver::ContentServer content(root / "tree", 0);
    devserver::GameServer game(
        devserver::GameSettings{.payloadKey = deployment["payloadKey"].get<std::string>(),
                                .loginProof = base::FromHex(deployment["loginKeyBytes"].get<std::string>()),
                                .messageAddend = deployment["messageAddend"].get<std::int64_t>()},
        0);
    devserver::ChatServer chat(deployment["socketKey"].get<std::string>(), 0, false);
    deployment["contentServer"] = content.RootUrl();
    base::WriteFileAtomically(root / "game/deployment.json", deployment.dump());
    // The sample's scripts take their servers from their own content.
    base::WriteFileAtomically(
        root / "game/Assets/HotAssets/LuaScript/Game/Servers.lua",
        fmt::format("return {{ game = \"{}\", chat = \"127.0.0.1\", chatPort = {}, timeOutMs = 12000 }}\n",
                    game.RootUrl(), chat.Port()));
    Tool({REELHOST_PACK, "package", (root / "game").string(), (root / "package").string()});
    Tool({REELHOST_PACK, "publish", (root / "game").string(), (root / "tree").string(), "--version",
          "1.0.83.1", "--host", content.RootUrl()});

    IdleFigures figures{};
    {
        bench::Child player({REELHOST_PLAYER, "--package", (root / "package").string(), "--data",
                             (root / "data").string(), "--headless", "--seconds", "60"});
        if (!player.ReadUntil("chat: connected"))
            throw std::runtime_error("the sample did not reach its lobby:\n" + player.Seen());
        player.ReadFor(Settle);
        const double before = ProcessorSeconds(player.Pid());
        player.ReadFor(Window);
        const double after = ProcessorSeconds(player.Pid());
        figures = {ResidentMiB(player.Pid()),
                   100 * (after - before) / std::chrono::duration<double>(Window).count()};
    }
    std::error_code error;
    fs::remove_all(root, error);
    return figures;
}

/// One run of the player gives both cases.
const IdleFigures& Idle() {
    static const IdleFigures figures = MeasureIdle();
    return figures;
}

const bool registered = bench::Register([] {
    return std::vector<bench::Case>{
        {.name = "headless sample idle: resident memory",
         .limit = 1.0,
         .measure =
             [] {
                 return bench::Figures{Idle().residentMiB, MemoryBudgetMiB};
             },
         .unit = "MiB"},
        {.name = "headless sample idle: processor",
         .limit = 1.0,
         .measure =
             [] {
                 return bench::Figures{Idle().processorPercent, ProcessorBudgetPercent};
             },
         .unit = "% core"},
    };
});

}  // namespace
