// Refuses each write, flush and rename of one whole content update in turn, as a full or failing
// disk would, and checks what the refused step leaves for the next start.
#include "base/file_writer.h"
#include "host/assets/content_manifest.h"
#include "host/foundation/md5_tool.h"
#include "update_fixture.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <memory>

using testing_support::Publication;
using testing_support::UpdateFixture;

namespace {

std::atomic<int> stepsSeen{0};
std::atomic<int> refuseStep{0};  // 1 for the first step; 0 refuses none
std::atomic<int> stepsOfKind[3]{};

bool CountAndRefuse(base::FileStep step, const std::filesystem::path&) {
    ++stepsOfKind[static_cast<int>(step)];
    return ++stepsSeen == refuseStep.load();
}

struct ContentUpdateFaults : UpdateFixture {
    Publication installed, served;

    void SetUp() override {
        UpdateFixture::SetUp();
        // The device holds an earlier update; the server changed two files, kept one, added one.
        installed.Add("default_ui", "ui version one");
        installed.Add("hotbundle", "scripts version one");
        installed.Add("game_slot1", "slot one, unchanged");
        served.Add("default_ui", "ui version two");
        served.Add("hotbundle", "scripts version two");
        served.Add("game_slot1", "slot one, unchanged");
        served.Add("game_slot2", "slot two, new");
        served.ServeOn(server, Folder);
    }
    void TearDown() override {
        base::SetFileFaultHook(nullptr);
        UpdateFixture::TearDown();
    }

    void InstallEarlierUpdate() {
        Stop();
        std::filesystem::remove_all(folder / "data/files");
        std::filesystem::create_directories(folder / "data/files");
        Ship(installed);
        base::WriteFileAtomically(Stored("GameConfig.xml"), installed.Manifest());
        for (const auto& [name, body] : installed.files) base::WriteFileAtomically(Stored(name), body);
        Start();
    }

    /// Runs one update to its end: done, or a popup that stops it. False if it never ends.
    bool RunUpdate(Outcome& outcome) {
        ClearLines();
        BeginDownload(outcome);
        return FramesUntil([&] { return outcome.completed > 0 || Logged("Popup"); });
    }

    /// Frames until every check queued so far has reported and its routine has seen the verdict.
    bool ChecksSettle() {
        const auto reported = std::make_shared<std::atomic<bool>>(false);
        // The worker checks in order: once this one reports, every earlier one has.
        host::CheckFileMD5Manager::GetInstance().PushFileInfo(
            (folder / "no such file").string(), "",
            [reported](bool, const std::string&) { *reported = true; });
        if (!FramesUntil([&] { return reported->load(); })) return false;
        Frame();  // the routines waiting for a verdict record their files
        return true;
    }

    /// Every file that the local manifest records is whole: its MD5 is the recorded one.
    void ExpectRecordedFilesVerify(const std::string& context) {
        const auto path = Stored("GameConfig.xml");
        ASSERT_TRUE(std::filesystem::exists(path)) << context;
        const auto local = host::ParseContentManifest(base::ReadFileText(path), path.string());
        for (const auto& entry : local.Entries())
            EXPECT_EQ(host::MD5Tool::BuildFileMd5(Stored(entry.Name)).value_or("missing"), entry.MD5)
                << context << ": " << entry.Name;
    }

    void ExpectServedContent(const std::string& context) {
        const auto local = host::ParseContentManifest(base::ReadFileText(Stored("GameConfig.xml")), "local");
        EXPECT_EQ(local.Entries(), served.entries) << context;
        for (const auto& [name, body] : served.files)
            EXPECT_EQ(StoredText(name), body) << context << ": " << name;
        EXPECT_TRUE(Leftovers().empty()) << context;
    }
};

}  // namespace

// Guards against a refused step of the update costing good content or passing a part as whole:
// whichever step fails, the files on record still verify, the update never reports success with
// content that is not the server's, and the next start finishes it.
TEST_F(ContentUpdateFaults, EachRefusedStepLeavesGoodContentAndTheNextStartFinishes) {
    InstallEarlierUpdate();
    // The counts are the process's: a repeated run starts them again.
    stepsSeen = 0;
    refuseStep = 0;
    for (auto& kind : stepsOfKind) kind = 0;
    base::SetFileFaultHook(&CountAndRefuse);
    Outcome counted;
    ASSERT_TRUE(RunUpdate(counted));
    ASSERT_EQ(counted.completed, 1);
    ExpectServedContent("without a fault");
    const int steps = stepsSeen.exchange(0);
    // Every kind of step went through the one helper: a bypass would escape the faults below.
    for (const auto& kind : stepsOfKind) EXPECT_GT(kind.load(), 0);
    std::fprintf(stderr, "one update made %d file steps\n", steps);

    for (int refused = 1; refused <= steps; ++refused) {
        const auto context = "step " + std::to_string(refused) + " refused";
        InstallEarlierUpdate();
        stepsSeen = 0;
        refuseStep = refused;
        Outcome outcome;
        EXPECT_TRUE(RunUpdate(outcome)) << context << ": the update neither ended nor said it failed";
        EXPECT_TRUE(ChecksSettle()) << context;  // checks still in flight report
        refuseStep = 0;
        if (outcome.completed > 0) ExpectServedContent(context + ", reported done");
        ExpectRecordedFilesVerify(context);

        Stop();  // the user restarts
        Start();
        Outcome again;
        EXPECT_TRUE(RunUpdate(again)) << context;
        EXPECT_EQ(again.completed, 1) << context << ": the next start did not finish";
        ExpectServedContent(context + ", next start");
    }
}

// Guards against the record of a file checked after the update stopped at a popup waiting for a
// write that no download would make: the file was in place, and a kill while the popup showed left
// the old record over it.
TEST_F(ContentUpdateFaults, AFileCheckedAfterTheUpdateStoppedIsRecordedAtOnce) {
    InstallEarlierUpdate();
    // The worker takes this first and holds every check of the update back until the popup.
    std::promise<void> release;
    struct Release {
        explicit Release(std::promise<void>& promise) : promise(promise) {}
        ~Release() { promise.set_value(); }
        std::promise<void>& promise;
    };
    auto held = std::make_unique<Release>(release);
    host::CheckFileMD5Manager::GetInstance().PushFileInfo(
        (folder / "no such file").string(), "",
        [released = release.get_future().share()](bool, const std::string&) { released.wait(); });
    // The last download cannot be stored.
    base::SetFileFaultHook([](base::FileStep step, const std::filesystem::path& path) {
        return step == base::FileStep::Write && path.filename().string().starts_with("game_slot2");
    });
    Outcome outcome;
    ASSERT_TRUE(RunUpdate(outcome));
    ASSERT_TRUE(Logged("DownloadNewAsset Error!"));
    base::SetFileFaultHook(nullptr);
    held.reset();

    ASSERT_TRUE(ChecksSettle());
    for (const std::string name : {"default_ui", "hotbundle"}) {
        EXPECT_EQ(StoredText(name), served.files.at(name)) << name << " was not put in place";
        const auto local = host::ParseContentManifest(base::ReadFileText(Stored("GameConfig.xml")), "local");
        const auto* recorded = local.Find(name);
        ASSERT_NE(recorded, nullptr) << name;
        const auto servedEntry = std::find_if(served.entries.begin(), served.entries.end(),
                                              [&](const auto& entry) { return entry.Name == name; });
        EXPECT_EQ(recorded->MD5, servedEntry->MD5) << name << " is not recorded";
    }
    ExpectRecordedFilesVerify("after the late checks");
}
