// Runs the real player on a copy of the sample in the resource modes that read the game folder
// itself, and checks that each mode whose content is missing says so in one line. The Local mode's
// whole run is in player_test.cpp.
#include "base/files.h"
#include "base/json.h"
#include "command.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

using testing_support::Has;
using testing_support::Outcome;
using testing_support::Quote;
using testing_support::RunCommand;

// The line printed most often, and how often: a load retried every frame shows here.
std::pair<std::string, int> MostRepeatedLine(const std::string& text) {
    std::map<std::string, int> counts;
    std::pair<std::string, int> most;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const auto line = text.substr(start, end - start);
        if (++counts[line] > most.second) most = {line, counts[line]};
        start = end + 1;
    }
    return most;
}

void Put(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    base::WriteFileAtomically(path, text);
}

void SetModes(const fs::path& deploymentFile, const std::string& resMode, bool designMode) {
    auto deployment = base::ParseJson(base::ReadFileText(deploymentFile), "deployment");
    deployment["resMode"] = resMode;
    deployment["designMode"] = designMode;
    base::WriteFileAtomically(deploymentFile, deployment.dump());
}

struct ResourceModes : ::testing::Test {
    testing_support::TempFolder folder;
    fs::path game = folder / "game";

    void SetUp() override { fs::copy(REELHOST_SAMPLE, game, fs::copy_options::recursive); }

    Outcome Pack(const fs::path& out) {
        return RunCommand(std::string(REELHOST_PACK) + " package " + Quote(game) + " " + Quote(out));
    }
    Outcome Play(const fs::path& content) {
        return RunCommand(std::string(REELHOST_PLAYER) + " --package " + Quote(content) + " --data " +
                          Quote(folder / "data") + " --headless --seconds 4");
    }
};

}  // namespace

// Editor mode reads the scripts as they are in the game folder, unpacked. There are no bundles, so
// the localised texts and fonts are missing: that is reported, but nothing retries every frame.
TEST_F(ResourceModes, EditorModeRunsTheGameFolderWithItsScriptsAsTheyAre) {
    SetModes(game / "deployment.json", "Editor", false);
    Put(game / "Assets/HotAssets/LuaScript/Game/Edition.lua", "return { name = \"edited in place\" }\n");

    const auto run = Play(game);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "GameMain.Start")) << run.output;
    EXPECT_TRUE(Has(run.output, "content: edited in place")) << run.output;
    EXPECT_TRUE(Has(run.output, "Update has ticked 60 frames")) << run.output;
    // A retry every frame would repeat its line about 240 times in the 4 s; the funnel's ten steps
    // each log one analytics line legitimately.
    const auto [line, count] = MostRepeatedLine(run.output);
    EXPECT_LT(count, 30) << line;
}

// Design mode takes the scripts the design list names from EditorUse/, and every other script from
// the script bundle packed into the streaming folder: the plain scripts are gone here.
TEST_F(ResourceModes, DesignModeTakesListedScriptsFromEditorUseAndTheRestFromTheBundle) {
    SetModes(game / "deployment.json", "Editor", true);
    const auto packed = Pack(game / "Assets/StreamingAssets");
    ASSERT_EQ(packed.exitCode, 0) << packed.output;
    fs::remove_all(game / "Assets/HotAssets/LuaScript");
    Put(game / "EditorUse/LuaScriptConfig.xml", R"(<Configs><Config Path="Game/Edition.lua"/></Configs>)");
    Put(game / "EditorUse/LuaScript/Game/Edition.lua", "return { name = \"being designed\" }\n");

    const auto run = Play(game);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "LoadEncryptBundleAsync(hotbundle):Use StreamingAsset!")) << run.output;
    EXPECT_TRUE(Has(run.output, "LoadLuaFile: Game/Edition.lua")) << run.output;
    EXPECT_TRUE(Has(run.output, "GameMain.Start")) << run.output;
    EXPECT_TRUE(Has(run.output, "content: being designed")) << run.output;
}

// A mode whose content is not where it reads it would only retry a load every frame; instead the
// player names deployment.json and what is missing, in one line, and fails.
TEST_F(ResourceModes, ModeWithoutItsContentIsOneLineNamingTheDeployment) {
    const struct {
        const char* fault;
        std::function<fs::path(ResourceModes&)> prepare;  // gives what --package names
        std::string named;
    } cases[] = {
        {"game folder in Local mode",
         [](ResourceModes& t) {
             SetModes(t.game / "deployment.json", "Local", false);
             return t.game;
         },
         "Editor"},
        {"design mode before packing the streaming folder",
         [](ResourceModes& t) {
             SetModes(t.game / "deployment.json", "Editor", true);
             return t.game;
         },
         "StreamingAssets/Bundle"},
        {"package in Local mode without the local build folder",
         [](ResourceModes& t) {
             SetModes(t.game / "deployment.json", "Local", false);
             EXPECT_EQ(t.Pack(t.folder / "package").exitCode, 0);
             return t.folder / "package";
         },
         "AssetBundles_Android"},
        {"package in Editor mode, which has no plain scripts",
         [](ResourceModes& t) {
             SetModes(t.game / "deployment.json", "Editor", false);
             EXPECT_EQ(t.Pack(t.folder / "package").exitCode, 0);
             return t.folder / "package";
         },
         "game folder"},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder / "package");
        const auto run = Play(c.prepare(*this));
        EXPECT_EQ(run.exitCode, 1) << c.fault << ": " << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.fault << ": " << run.output;
        EXPECT_TRUE(Has(run.output, "deployment.json")) << c.fault << ": " << run.output;
        EXPECT_TRUE(Has(run.output, c.named)) << c.fault << ": " << run.output;
    }
}
