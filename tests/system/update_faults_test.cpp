// Drives the real player's content update against a content server in this process that
// misbehaves on purpose: the player is killed mid-update, served wrong or cut files, a hostile
// manifest and an untrusted certificate. Each run stops at the log line it waits for.
#include "base/files.h"
#include "host/assets/test_content_server.h"
#include "system/update_scenario.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace fs = std::filesystem;
using testing_support::ExpectPublishedContent;
using testing_support::PlayerPatience;
using testing_support::PlayerProcess;
using testing_support::TestContentServer;
using testing_support::UpdateScenario;

namespace {

constexpr const char* ErrorNet = "Popup ErrorNet";
constexpr const char* FailedPopup = "Popup (restart) Failed";

// Bounded polling of something outside the player's output, such as what the server saw; false
// when the player ends first.
template <class F>
bool Eventually(F&& holds, const PlayerProcess& player) {
    const auto end = std::chrono::steady_clock::now() + PlayerPatience();
    while (!holds()) {
        if (player.Ended() || std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void ReplaceFolder(const fs::path& target, const fs::path& source) {
    fs::remove_all(target);
    fs::copy(source, target, fs::copy_options::recursive);
}

// Waits until the scripts have started, or the update failed in the open; whether they started.
bool StartsTheScripts(PlayerProcess& player) {
    const int seen = player.WaitForAny(
        {UpdateScenario::FirstStartLine, UpdateScenario::LaterStartLine, ErrorNet, FailedPopup},
        PlayerPatience());
    return seen == 0 || seen == 1;
}

// Runs the player until the updated scripts have started, and expects the published content.
void ExpectUpdateCompletes(UpdateScenario& scenario) {
    const auto player = scenario.StartPlayer();
    ASSERT_TRUE(StartsTheScripts(*player)) << player->Output();
    EXPECT_TRUE(player->Printed(UpdateScenario::NewScriptsLine)) << player->Output();
    player->Kill();
    player->Wait();
    ExpectPublishedContent(scenario);
}

}  // namespace

// Guards the promise after a kill at any moment of an update: the next start finishes it, fetches
// no file that the killed run had recorded as current, and ends with exactly the server's content.
TEST(UpdateFaults, KilledMidUpdateTheNextStartFinishesWithoutFetchingRecordedFiles) {
    const struct {
        std::size_t heldFile;  // the file the server is sending when the player is killed
        bool midFile;          // half of it sent, else none
    } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}};
    std::size_t recordedInAll = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "killed at file " << c.heldFile << (c.midFile ? " mid-file" : ""));
        UpdateScenario scenario;
        auto& server = scenario.Server();
        ASSERT_EQ(scenario.Changed().size(), 4u);
        const auto& held = scenario.Changed()[c.heldFile];
        const auto heldPath = scenario.ContentFolder() + held.Name;
        const auto body = base::ReadFileText(scenario.Folder() / "tree" / heldPath);
        TestContentServer::Answer answer{.body = body};
        if (c.midFile)
            answer.holdAfter = static_cast<long>(body.size() / 2);
        else
            answer.hold = true;
        server.PutOnce(heldPath, answer);

        {
            const auto player = scenario.StartPlayer();
            ASSERT_TRUE(Eventually([&] { return server.Holding() == 1; }, *player)) << player->Output();
            player->Kill();
            player->Wait();
        }
        // The kill caught a download in flight: its file beside the place is left over.
        int leftovers = 0;
        for (const auto& [name, bytes] : scenario.PersistentFiles())
            leftovers += name.starts_with(held.Name) && base::IsAtomicWriteLeftover(name) ? 1 : 0;
        EXPECT_EQ(leftovers, 1);
        const auto recorded = scenario.RecordedNames();
        EXPECT_LE(recorded.size(), c.heldFile);
        recordedInAll += recorded.size();
        const auto firstRun = server.AllGets();
        server.Release();

        ExpectUpdateCompletes(scenario);
        for (const auto& name : recorded) {
            const auto path = scenario.ContentFolder() + name;
            EXPECT_EQ(server.Gets(path), firstRun.at(path)) << name << " was fetched again";
        }
    }
    // A kill before any file was recorded shows nothing of the promise: some must have been.
    EXPECT_GT(recordedInAll, 0u);
}

// Guards against a bad transfer taking the place of a file, and against the player hiding it:
// the failure is shown, the good old file stays, and a later start with a good server ends correct.
TEST(UpdateFaults, BadTransfersNeverReplaceAFileAndALaterStartEndsCorrect) {
    UpdateScenario scenario;
    ExpectUpdateCompletes(scenario);
    const auto updated = scenario.Folder() / "data-updated";
    fs::copy(scenario.Folder() / "data", updated, fs::copy_options::recursive);
    const auto oldBytes = base::ReadFileBytes(scenario.Persistent() / "game_extra");
    scenario.PublishNewer();  // only game_extra changes
    const auto path = scenario.ContentFolder() + "game_extra";
    const auto body = base::ReadFileText(scenario.Folder() / "tree" / path);

    const struct {
        const char* fault;
        TestContentServer::Answer answer;  // the file's first answer; the right one follows
        const char* shown;                 // the line that tells the user, or none when it recovers alone
    } cases[] = {
        {"wrong body", {.body = std::string(body.size(), 'x')}, nullptr},
        {"cut mid-file", {.body = body, .cutAfter = static_cast<long>(body.size() / 2)}, ErrorNet},
        {"404", {.status = 404, .body = "not here"}, ErrorNet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        ReplaceFolder(scenario.Folder() / "data", updated);
        auto& server = scenario.Server();
        const int before = server.Gets(path);
        server.PutOnce(path, c.answer);
        if (!c.shown) {
            // The player checks the file, drops it and fetches it again in the same run.
            const auto player = scenario.StartPlayer();
            ASSERT_TRUE(StartsTheScripts(*player)) << player->Output();
            EXPECT_TRUE(player->Printed("check file md5 error! fileName:game_extra")) << player->Output();
            player->Kill();
            player->Wait();
            EXPECT_EQ(server.Gets(path), before + 2);
            ExpectPublishedContent(scenario);
            continue;
        }
        {
            const auto player = scenario.StartPlayer();
            ASSERT_TRUE(player->WaitFor(c.shown, PlayerPatience())) << player->Output();
            EXPECT_TRUE(player->Printed("LoadBytesCoroutine Error! URL: " + server.Root() + path))
                << player->Output();
            EXPECT_FALSE(player->Printed("GameMain.Start"));
            player->Kill();
            player->Wait();
        }
        EXPECT_EQ(base::ReadFileBytes(scenario.Persistent() / "game_extra"), oldBytes);
        EXPECT_EQ(scenario.RecordedNames().size(), scenario.Changed().size() - 1);
        for (const auto& [name, bytes] : scenario.PersistentFiles())
            EXPECT_FALSE(base::IsAtomicWriteLeftover(name)) << name;
        ExpectUpdateCompletes(scenario);
    }
}

// Guards against names from the server becoming paths outside the persistent folder: nothing
// outside it is written or deleted, and the update fails in the open.
TEST(UpdateFaults, HostileManifestWritesAndDeletesNothingOutsideThePersistentFolder) {
    UpdateScenario scenario;
    const auto sentinel = scenario.Folder() / "data/sentinel.txt";
    const auto outside = scenario.Folder() / "outside/sentinel.txt";
    const std::string names[] = {"../sentinel.txt", outside.string(), "a/b", "", "."};
    for (const auto& name : names) {
        SCOPED_TRACE("\"" + name + "\"");
        fs::create_directories(outside.parent_path());
        base::WriteFileAtomically(sentinel, std::string_view("kept"));
        base::WriteFileAtomically(outside, std::string_view("kept"));
        testing_support::Publication hostile;
        for (const auto& entry : scenario.Ordinary())
            hostile.Add(entry.Name, std::string(base::AsText(scenario.Published(entry.Name))));
        hostile.Add(name, "hostile bytes");
        hostile.ServeOn(scenario.Server(), scenario.ContentFolder());

        const auto player = scenario.StartPlayer();
        ASSERT_TRUE(player->WaitFor(FailedPopup, PlayerPatience())) << player->Output();
        EXPECT_TRUE(player->Printed("LoadConfigFile Error!")) << player->Output();
        player->Kill();
        player->Wait();
        EXPECT_EQ(base::ReadFileText(sentinel), "kept");
        EXPECT_EQ(base::ReadFileText(outside), "kept");
        EXPECT_FALSE(fs::exists(scenario.Folder() / "data/a"));
        for (const auto& [file, bytes] : scenario.PersistentFiles()) EXPECT_EQ(file, "GameConfig.xml");
    }
}

// Guards the trust of content downloads: an unknown authority is refused before any request, and
// the package's caFile makes the version file, the manifest and every file trusted.
TEST(UpdateFaults, HttpsIsRefusedUntilTheCaFileNamesItsAuthority) {
    UpdateScenario scenario(/*secure=*/true);
    {
        const auto player = scenario.StartPlayer();
        ASSERT_TRUE(player->WaitFor(ErrorNet, PlayerPatience())) << player->Output();
        player->Kill();
        player->Wait();
    }
    EXPECT_TRUE(scenario.Server().AllGets().empty());
    EXPECT_TRUE(scenario.RecordedNames().empty());

    fs::copy_file(scenario.Certificates().authority, scenario.Folder() / "package/extra-root.pem");
    scenario.SetCaFile("extra-root.pem");
    ExpectUpdateCompletes(scenario);
}
