/*
 * Checks the loads that answer through callbacks: how scrambled data is restored, which copy of a
 * bundle is used, and what is reported on success and on failure. A test starts a load with three
 * recorders that write into one Outcome, then runs frames until the expected report arrives,
 * because results come in later frames and not from the call itself. Where silence is the expected
 * result, a few more frames are run to give a late callback time to show. The resource mode set
 * before the load decides whether a failure reaches the callback, raises a popup or is not
 * reported at all.
 */
#include "asset_fixture.h"
#include "engine/content/text_asset.h"
#include "host/core/ui_utils.h"
#include "host/platform/vello_native_manager.h"

#include <algorithm>

using host::AssetManager;
using testing_support::AssetFixture;

namespace {

// What one load has reported so far. Completions are counted rather than flagged, so a load that
// completes twice fails the comparison with 1.
struct Outcome {
    std::vector<float> progress;
    int completed = 0;
    std::vector<std::pair<int, std::string>> failures;
};

// The three recorders hold the Outcome by reference, so it has to outlive every frame in which the
// load may still report.
AssetManager::ProgressCallback Progress(Outcome& outcome) {
    return [&outcome](float p) { outcome.progress.push_back(p); };
}
AssetManager::CompleteCallback Complete(Outcome& outcome) {
    return [&outcome](engine::AssetBundle*) { ++outcome.completed; };
}
AssetManager::FailedCallback Failed(Outcome& outcome) {
    return [&outcome](std::int32_t code, const std::string& message) {
        outcome.failures.emplace_back(code, message);
    };
}

}  // namespace

using BundleLoaders = AssetFixture;

TEST_F(BundleLoaders, DescramblingIsItsOwnInverseAndSkipsPlainBundles) {
    // At this length the last ten bytes start at 186, just where the range from 96 to 186 ends, so
    // no byte is changed twice. The 190-byte case below covers the overlap.
    base::Bytes plain(196);
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i);
    // These seven bytes at the start mark a bundle as plain. They are part of the expected result,
    // and they are what makes the second DecryptByte call below do nothing.
    std::copy_n("VelloFS", 7, plain.begin());
    auto scrambled = Scrambled(plain);
    manager->DecryptByte(scrambled);
    EXPECT_EQ(scrambled, plain);
    manager->DecryptByte(scrambled);  // begins with the signature now: left alone
    EXPECT_EQ(scrambled, plain);

    // On 190 bytes the last range overlaps the second: bytes 180 to 185 change twice.
    base::Bytes overlap(190, 0);
    // Changing zero bytes by XOR leaves the key bytes themselves, so the result can be compared
    // with the key directly.
    manager->CalcDecryptBuffer(overlap, 96, 186);
    manager->CalcDecryptBuffer(overlap, 180, 190);
    // The key position is counted from the start of each range and wraps after 22 bytes. Byte 180
    // is 84 into the first range, and 84 % 22 = 18, so it gets key byte 18; it is also the first
    // byte of the second range and gets key byte 0.
    EXPECT_EQ(overlap[180], Key()[(180 - 96) % 22] ^ Key()[0]);
    // The range ends at 195, past the 190 bytes there are, and must be refused rather than cut
    // short.
    EXPECT_THROW(manager->CalcDecryptBuffer(overlap, 185, 195), base::ArgumentError);
}

TEST_F(BundleLoaders, ScrambledBundleFromThePackageReportsHalfThenAll) {
    Ship("hotbundle", Scrambled(Bundle({{"assets/hotassets/luascriptpack/gamemain.lua.txt", "return 1"}})));
    Outcome outcome;
    manager->LoadEncryptBundle("hotbundle", Progress(outcome), Complete(outcome), Failed(outcome));
    ASSERT_TRUE(FramesUntil([&] { return outcome.completed == 1; }));
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_EQ(outcome.progress.back(), 1.0f);
    // The lookup names no bundle, so it succeeds only if the finished load also registered the
    // bundle's paths.
    auto* script =
        AssetManager::GetAsset<engine::TextAsset>("Assets/HotAssets/LuaScriptPack/GameMain.lua.txt");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->Text(), "return 1");
}

TEST_F(BundleLoaders, DownloadedCopyWinsOverTheShippedOne) {
    // Both copies share the bundle name and the asset path, so the text read back is the only sign
    // of which one was loaded.
    Ship("hotbundle", Scrambled(Bundle({{"assets/x.txt", "shipped"}})));
    Download("hotbundle", Scrambled(Bundle({{"assets/x.txt", "downloaded"}})));
    Outcome outcome;
    manager->LoadEncryptBundle("hotbundle", Progress(outcome), Complete(outcome), Failed(outcome));
    ASSERT_TRUE(FramesUntil([&] { return outcome.completed == 1; }));
    auto* text = engine::ObjectCast<engine::TextAsset>(manager->GetBundleAsset("hotbundle", "assets/x.txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "downloaded");
}

// Scrambled data too short to descramble once ended the load with no callback at all.
TEST_F(BundleLoaders, TooShortScrambledDataIsABundleThatDidNotLoad) {
    // These bytes do not begin with the plain signature, so they are taken as scrambled, and 100
    // bytes cannot hold a range that runs from 96 to 186.
    Download("hotbundle", base::Bytes(100, 7));
    Outcome outcome;
    manager->LoadEncryptBundle("hotbundle", Progress(outcome), Complete(outcome), Failed(outcome));
    // Waiting for three failures shows that the load is tried again by itself, since the test asks
    // only once.
    ASSERT_TRUE(FramesUntil([&] { return outcome.failures.size() >= 3; }));
    EXPECT_EQ(outcome.failures[0].first, -1);
    EXPECT_EQ(outcome.failures[0].second, "LoadEncryptBundleAsync Bundle: hotbundle is null!");
    EXPECT_EQ(outcome.completed, 0);
    // Retries go on without limit, but at most one a frame and without piling up routines.
    const auto failuresBefore = outcome.failures.size();
    Frame();
    EXPECT_LE(outcome.failures.size(), failuresBefore + 1);
    EXPECT_LE(runtime.Routines().Count(), 1u);
}

TEST_F(BundleLoaders, RegisteredNameCompletesAfterTheEndOfFrame) {
    Download("ui", Bundle({{"assets/a.txt", "a"}}));
    manager->LoadBundleSync("ui", true);
    Outcome outcome;
    manager->LoadBundle("ui", Progress(outcome), Complete(outcome), Failed(outcome));
    // Even a bundle that is already registered must not complete inside the call, so callers can
    // rely on the callback coming later.
    EXPECT_EQ(outcome.completed, 0);
    Frame();
    EXPECT_EQ(outcome.completed, 1);
    // Nothing has to be read for a registered bundle, so one full report is all there is, with no
    // value before it.
    EXPECT_EQ(outcome.progress, (std::vector<float>{1.0f}));
}

TEST_F(BundleLoaders, ModesDecideWhereBundlesComeFrom) {
    UseResMode(host::ResMode::Editor);
    Outcome editor;
    manager->LoadBundle("ui", Progress(editor), Complete(editor), Failed(editor));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(editor.completed + editor.failures.size() + editor.progress.size(), 0u);  // no callback at all

    UseResMode(host::ResMode::Local);
    Outcome local;
    manager->LoadBundle("missing", Progress(local), Complete(local), Failed(local));
    // In Local mode a missing bundle does reach the failed callback, unlike the silent Editor load
    // above and the popup in the next test.
    ASSERT_TRUE(FramesUntil([&] { return !local.failures.empty(); }));
    EXPECT_EQ(local.failures[0],
              (std::pair<int, std::string>{-1, "LoadBundleAsync Bundle: missing is null!"}));
}

// The popup once came without a confirm action, so its button closed it and left the screen stuck.
TEST_F(BundleLoaders, UnreadableShippedBundleOffersOnlyTheRestart) {
    Outcome outcome;
    manager->LoadBundle("absent", Progress(outcome), Complete(outcome), Failed(outcome));
    ASSERT_TRUE(FramesUntil([&] { return !errors.empty(); }));
    // The first error line ends the wait, so these frames let the popup open and would expose a
    // late failure or completion callback.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("LoadBundleAsync Error! Name: absent,WebResult: 2") != std::string::npos;
    }));

    std::vector<std::string> infos;
    // The sink has to be in place before the confirm action runs, because an Info line is the only
    // trace the restart leaves here.
    const int infoSink = base::log::AddSink([&](base::LogLevel level, std::string_view line) {
        if (level == base::LogLevel::Info) infos.emplace_back(line);
    });
    host::VelloNativeManager::RestartType = 1;  // in process; without a scene manager it only logs
    auto& popups = host::UIUtils::Instance();
    ASSERT_EQ(popups.currentExceptionWindow, "ShowPopup2");
    // Calling an empty action would throw, so the test stops here if the popup has none.
    ASSERT_TRUE(popups.PP2_ConfirmAction);
    popups.PP2_ConfirmAction();
    base::log::RemoveSink(infoSink);
    EXPECT_TRUE(std::any_of(infos.begin(), infos.end(), [](const std::string& line) {
        return line.find("VelloNativeManager RestartApp") != std::string::npos;
    }));
}
