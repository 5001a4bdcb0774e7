// The real player against the dev server's game and chat servers: the sample logs in, taps its
// own Spin button twice (a test preference asks it to), and hears the chat server's heartbeats,
// which the server sends a byte a write.
#include "chat_server.h"
#include "game_server.h"

#include "base/files.h"
#include "base/json.h"
#include "command.h"
#include "player_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

using testing_support::Quote;
using testing_support::RunCommand;

namespace {

/// The sample's deployment, whose keys the servers share with the player.
base::Json SampleDeployment() {
    return base::ParseJson(base::ReadFileText(std::filesystem::path(REELHOST_SAMPLE) / "deployment.json"),
                           "deployment");
}

/// Packs a copy of the sample into FOLDER/package, its scripts naming SERVERS (the text of
/// Game.Servers) when given, and gives the package's deployment, for the test to change.
base::Json PackSample(const std::filesystem::path& folder, const std::string& servers = "") {
    std::filesystem::copy(REELHOST_SAMPLE, folder / "game", std::filesystem::copy_options::recursive);
    if (!servers.empty())
        base::WriteFileAtomically(folder / "game/Assets/HotAssets/LuaScript/Game/Servers.lua", servers);
    const auto packed = RunCommand(std::string(REELHOST_PACK) + " package " + Quote(folder / "game") + " " +
                                   Quote(folder / "package"));
    if (packed.exitCode != 0) throw std::runtime_error("packing failed: " + packed.output);
    return base::ParseJson(base::ReadFileText(folder / "package/deployment.json"), "deployment");
}

/// Runs the package in the Local resource mode (the content comes from the package; no content
/// server) with DEPLOYMENT and PREFERENCES, headless.
std::unique_ptr<testing_support::PlayerProcess> PlayLocally(const std::filesystem::path& folder,
                                                            base::Json deployment,
                                                            std::string_view preferences) {
    deployment["resMode"] = "Local";
    base::WriteFileAtomically(folder / "package/deployment.json", deployment.dump());
    std::filesystem::copy(folder / "package/Bundle", folder / "AssetBundles_Android");
    std::filesystem::create_directories(folder / "data");
    base::WriteFileAtomically(folder / "data/preferences.json", preferences);
    return std::make_unique<testing_support::PlayerProcess>(
        std::vector<std::string>{REELHOST_PLAYER, "--package", (folder / "package").string(), "--data",
                                 (folder / "data").string(), "--headless", "--seconds", "120"});
}

}  // namespace

TEST(Lobby, TheSampleLogsInSpinsAndHearsHeartbeats) {
    testing_support::TempFolder folder;
    const auto keys = SampleDeployment();
    // The servers share the package's own keys, as the dev server does with --deployment.
    devserver::GameServer game({.payloadKey = keys["payloadKey"].get<std::string>(),
                                .loginProof = base::FromHex(keys["loginKeyBytes"].get<std::string>()),
                                .messageAddend = keys["messageAddend"].get<std::int64_t>()},
                               0);
    devserver::ChatServer chat(keys["socketKey"].get<std::string>(), 0, true);
    auto deployment =
        PackSample(folder.Path(), "return { game = \"" + game.RootUrl() +
                                      "\", chat = \"127.0.0.1\", chatPort = " + std::to_string(chat.Port()) +
                                      ", timeOutMs = 12000 }\n");
    const auto running = PlayLocally(folder.Path(), deployment, R"({"sample.autoSpins": 2})");
    auto& player = *running;
    const auto patience = testing_support::PlayerPatience();
    ASSERT_TRUE(player.WaitFor("logged in: 10000 coins", patience)) << player.Output();
    ASSERT_TRUE(player.WaitFor("chat: heartbeat 2 answered", patience)) << player.Output();
    player.Kill();

    // Each spin's change adds up to the balance the server reports after it.
    const auto output = player.Output();
    const std::regex line(R"(spin: ([+-]\d+) coins, now (\d+))");
    std::int64_t coins = 10000;
    int spins = 0;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
         ++it) {
        coins += std::stoll((*it)[1]);
        EXPECT_EQ(coins, std::stoll((*it)[2])) << output;
        ++spins;
    }
    EXPECT_EQ(spins, 2) << output;
    EXPECT_FALSE(testing_support::Has(output, "failed:")) << output;
}

// The sample buys once on its own (a test preference asks it to): the purchase reaches its
// scripts as the store's event, and they confirm it, so the store holds nothing open afterwards.
TEST(Lobby, APurchaseReachesTheScriptsAndIsConfirmed) {
    testing_support::TempFolder folder;
    auto deployment = PackSample(folder.Path());
    const auto running = PlayLocally(folder.Path(), deployment, R"({"sample.autoBuys": 1})");
    auto& player = *running;
    ASSERT_TRUE(player.WaitFor("purchase: confirmed", testing_support::PlayerPatience())) << player.Output();
    player.Kill();
    EXPECT_TRUE(testing_support::Has(player.Output(), "purchase: coins_small delivered")) << player.Output();

    std::vector<std::string> store;
    std::istringstream records(base::ReadFileText(folder / "data/services.jsonl"));
    for (std::string line; std::getline(records, line);) {
        const auto record = base::ParseJson(line, "services.jsonl");
        if (record["service"] == "store") store.push_back(record["event"].get<std::string>());
    }
    EXPECT_EQ(std::count(store.begin(), store.end(), "purchase"), 1);
    EXPECT_EQ(std::count(store.begin(), store.end(), "confirm"), 1);
}
