// The sample's road through the content server: the real player and pack tool, and the
// loopback server the sample runs against, serving what `publish` wrote.
#include "base/files.h"
#include "base/json.h"
#include "command.h"
#include "content_server.h"
#include "player_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::Has;
using testing_support::Quote;

// What the command printed.
std::string Output(const std::string& command) {
    return testing_support::RunCommand(command).output;
}

struct PublishedContent : ::testing::Test {
    testing_support::TempFolder folder;
    std::unique_ptr<devserver::ContentServer> server;

    void SetUp() override {
        fs::copy(REELHOST_SAMPLE, folder / "game", fs::copy_options::recursive);
        fs::create_directories(folder / "tree");
        server = std::make_unique<devserver::ContentServer>(folder / "tree", 0);
        // The build's content server is this one.
        auto deployment = base::ParseJson(base::ReadFileText(folder / "game/deployment.json"), "deployment");
        deployment["contentServer"] = server->RootUrl();
        base::WriteFileAtomically(folder / "game/deployment.json", deployment.dump());
        const auto packed = Output(std::string(REELHOST_PACK) + " package " + Quote(folder / "game") + " " +
                                   Quote(folder / "package"));
        ASSERT_TRUE(fs::exists(folder / "package/deployment.json")) << packed;
    }
    std::string Publish(const std::string& version, const std::string& extra = "") {
        return Output(std::string(REELHOST_PACK) + " publish " + Quote(folder / "game") + " " +
                      Quote(folder / "tree") + " --version " + version + " --host " + server->RootUrl() +
                      " " + extra);
    }
    void ChangeEdition(const std::string& name) {
        base::WriteFileAtomically(folder / "game/Assets/HotAssets/LuaScript/Game/Edition.lua",
                                  "return { name = \"" + name + "\" }\n");
    }
    /// Runs the player until it prints `until` (or ends), and gives what it printed.
    std::string Play(std::string_view until = "content: ") {
        testing_support::PlayerProcess player({REELHOST_PLAYER, "--package", (folder / "package").string(),
                                               "--data", (folder / "data").string(), "--headless",
                                               "--seconds", "120"});
        player.WaitFor(until, testing_support::PlayerPatience());
        player.Kill();
        player.Wait();
        return player.Output();
    }
    std::vector<std::string> Downloaded() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(folder / "data/files"))
            if (item.is_regular_file() && item.path().filename() != "GameConfig.xml")
                names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

// Changing one script and publishing again makes the next start fetch only the script bundle and
// run the new code; a start with nothing new fetches nothing.
TEST_F(PublishedContent, OneChangedScriptIsTheOnlyDownload) {
    Publish("1.0.83.1");
    const auto first = Play();
    EXPECT_TRUE(Has(first, "content: shipped with the app")) << first;
    EXPECT_TRUE(Downloaded().empty());

    ChangeEdition("the second edition");
    Publish("1.0.83.2");
    const auto second = Play();
    EXPECT_TRUE(Has(second, "content: the second edition")) << second;
    EXPECT_TRUE(Has(second, "LoadEncryptBundleAsync(hotbundle):Use Persistent!")) << second;
    EXPECT_EQ(Downloaded(), std::vector<std::string>{"hotbundle"});

    const auto third = Play();
    EXPECT_TRUE(Has(third, "content: the second edition")) << third;
    EXPECT_FALSE(Has(third, "resource_list")) << third;  // no download reported
}

TEST_F(PublishedContent, AForcedUpdateStopsAtTheStorePopup) {
    const auto published = Publish("1.0.84.1", "--force-update");
    const auto output = Play("Popup GameUpdate");
    EXPECT_TRUE(Has(output, "Popup GameUpdate")) << published << output;
    EXPECT_FALSE(Has(output, "GameMain.Start")) << output;
    EXPECT_FALSE(fs::exists(folder / "data/files/hotbundle"));
}

// The whole start-up as the outside services see it: the service sequence's funnel steps, then
// the loading flow's and the update's, in order, recorded by the analytics service.
TEST_F(PublishedContent, AStartReportsEveryFunnelStepToAnalytics) {
    ChangeEdition("the second edition");
    Publish("1.0.83.2");
    const auto output = Play("GameMain.Start");
    std::vector<int> steps;
    std::istringstream records(base::ReadFileText(folder / "data/services.jsonl"));
    for (std::string line; std::getline(records, line);) {
        if (line.empty()) continue;
        const auto record = base::ParseJson(line, "services.jsonl");
        if (record["service"] == "analytics" && record["event"] == "game_load")
            steps.push_back(record["properties"]["load_id"].get<int>());
    }
    EXPECT_EQ(steps, (std::vector<int>{-1, -2, -3, -4, -5, -6, 1, 2, 3, 4, 5, 6})) << output;
}

// The app restarts itself when it plays (a test preference asks the sample to), once by
// relaunching its process and once inside it; each start runs the whole start-up again.
TEST_F(PublishedContent, TheAppRestartsBothWays) {
    Publish("1.0.83.1");
    for (const int type : {0, 1}) {
        fs::create_directories(folder / "data");
        base::WriteFileAtomically(
            folder / "data/preferences.json",
            R"({"sample.restarts": 1, "sample.restartType": )" + std::to_string(type) + "}");
        testing_support::PlayerProcess player({REELHOST_PLAYER, "--package", (folder / "package").string(),
                                               "--data", (folder / "data").string(), "--headless",
                                               "--seconds", "120"});
        ASSERT_TRUE(player.WaitFor("restarting (type " + std::to_string(type) + "), 0 left",
                                   testing_support::PlayerPatience()))
            << player.Output();
        ASSERT_TRUE(player.WaitFor("run 2: ", testing_support::PlayerPatience())) << player.Output();
        player.Kill();
        const auto output = player.Output();
        EXPECT_EQ(testing_support::Count(output, "SdkManager HandleSystemPopLogic end"), 2) << output;
        EXPECT_EQ(testing_support::Has(output, "relaunching the app"), type == 0) << output;
        fs::remove_all(folder / "data");
    }
}
