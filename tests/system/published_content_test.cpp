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
        // No game or chat server here: a dev server left running must not answer these runs.
        deployment.erase("gameServer");
        deployment.erase("chatServer");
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
