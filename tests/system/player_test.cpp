// Drives the real programs: packs the sample, runs the player on it, and reads what it prints.
#include "base/files.h"
#include "base/json.h"
#include "command.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

using testing_support::Count;
using testing_support::Has;
using testing_support::Outcome;
using testing_support::Quote;
using testing_support::RunCommand;

struct Player : ::testing::Test {
    testing_support::TempFolder folder;
    std::string player = REELHOST_PLAYER;
    std::string pack = REELHOST_PACK;

    void SetUp() override {
        const auto packed =
            RunCommand(pack + " package " + Quote(REELHOST_SAMPLE) + " " + Quote(folder / "package"));
        ASSERT_EQ(packed.exitCode, 0) << packed.output;
        // These runs read the content from the package; the server's road has tests of its own.
        auto deployment =
            base::ParseJson(base::ReadFileText(folder / "package/deployment.json"), "deployment");
        deployment["resMode"] = "Local";
        base::WriteFileAtomically(folder / "package/deployment.json", deployment.dump());
        // The local build folder sits beside the package.
        std::filesystem::copy(folder / "package/Bundle", folder / "AssetBundles_Android");
    }
    Outcome Play(const std::string& extra = "") {
        return RunCommand(player + " --package " + Quote(folder / "package") + " --data " +
                          Quote(folder / "data") + " --headless --seconds 4 " + extra);
    }
};

}  // namespace

TEST_F(Player, RunsTheSampleFromItsScrambledBundleAndRemembersAcrossRuns) {
    const auto first = Play();
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(Has(first.output, "LoadEncryptBundleAsync(hotbundle):Use Local AssetBundles!"))
        << first.output;
    EXPECT_TRUE(Has(first.output, "content: shipped with the app"));
    EXPECT_TRUE(Has(first.output, "Initialize loaded"));
    EXPECT_TRUE(Has(first.output, "GameMain.Start"));
    EXPECT_TRUE(Has(first.output, "Update has ticked 60 frames"));
    // The deliberate script error is logged with its trace, and the frames go on afterwards.
    EXPECT_TRUE(Has(first.output, "luaUpdate err : GameMain.lua:"));
    EXPECT_TRUE(Has(first.output, "stack traceback"));
    EXPECT_TRUE(Has(first.output, "GameMain.OnApplicationQuit after "));
    EXPECT_TRUE(Has(first.output, "first run"));

    const auto second = Play();
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(Has(second.output, "run 2: the previous run left 1 in the preferences")) << second.output;
}

// Damaged input is one line that names the file, and a failing exit code; never a crash.
TEST_F(Player, BadInputIsOneLineNamingTheFile) {
    base::WriteFileAtomically(folder / "device.json", std::string_view("{\"screen\": [1]}"));
    const auto device = Play("--device " + Quote(folder / "device.json"));
    EXPECT_EQ(device.exitCode, 1) << device.output;
    EXPECT_TRUE(Has(device.output, "device.json")) << device.output;

    base::WriteFileAtomically(folder / "package/deployment.json", std::string_view("{\"contentServer\": "));
    const auto deployment = Play();
    EXPECT_EQ(deployment.exitCode, 1) << deployment.output;
    EXPECT_TRUE(Has(deployment.output, "deployment.json")) << deployment.output;
    EXPECT_EQ(std::count(deployment.output.begin(), deployment.output.end(), '\n'), 1) << deployment.output;

    const auto missing =
        RunCommand(player + " --package " + Quote(folder / "nowhere") + " --data " + Quote(folder / "d"));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(Has(missing.output, "nowhere")) << missing.output;
}

// The extra trust root is part of the build: one that cannot be used stops the player at once,
// with one line naming the file, before it reaches any server.
TEST_F(Player, UnusableCaFileIsOneLineNamingIt) {
    const auto path = folder / "package/deployment.json";
    auto deployment = base::ParseJson(base::ReadFileText(path), path.string());
    base::WriteFileAtomically(folder / "package/not-a-root.pem", std::string_view("no certificate here\n"));
    for (const char* caFile : {"absent-root.pem", "not-a-root.pem"}) {
        deployment["caFile"] = caFile;
        base::WriteFileAtomically(path, deployment.dump(2));
        const auto outcome = Play();
        EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
        EXPECT_TRUE(Has(outcome.output, (folder / "package" / caFile).string())) << outcome.output;
        EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1) << outcome.output;
    }
}

// A damaged script bundle is a bundle that did not load: the restart is offered once, although the
// load is retried every frame, and the player keeps running.
TEST_F(Player, DamagedScriptBundleOffersTheRestartOnce) {
    auto bytes = base::ReadFileBytes(folder / "AssetBundles_Android/hotbundle");
    bytes.resize(bytes.size() / 2);
    base::WriteFileAtomically(folder / "AssetBundles_Android/hotbundle", bytes);
    const auto outcome = Play("");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_TRUE(Has(outcome.output, "LoadEncryptBundleAsync Bundle: hotbundle is null!")) << outcome.output;
    EXPECT_EQ(Count(outcome.output, "Popup ErrorNet (restart)"), 1) << outcome.output;
    EXPECT_FALSE(Has(outcome.output, "GameMain.Start"));
}
