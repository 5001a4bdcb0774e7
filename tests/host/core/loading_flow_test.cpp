// The loading screen's flow from the version file to GameMain.Start, against a loopback server.
#include "engine/device/preferences.h"
#include "host/assets/content_manifest.h"
#include "loading_flow_fixture.h"

namespace {

using testing_support::LoadingFlow;

bool Started(LoadingFlow& flow, std::string_view line) {
    return flow.Logged(line);
}

}  // namespace

TEST_F(LoadingFlow, NothingToUpdateStartsTheGameAfterTheFlowsWaits) {
    Package(shipped);
    const double begin = Now();
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Started(*this, "GameMain.Start shipped"); }));
    // 0.3 s before the version check and 0.5 s before the bundles.
    EXPECT_GE(Now() - begin, 0.8);
    EXPECT_TRUE(Logged("Initialize loaded"));
    auto& screen = Screen(0);
    EXPECT_TRUE(screen.GetScriptFinish() && screen.GetGameFinish() && screen.GetPkgFinish());
    EXPECT_FLOAT_EQ(screen.EP_PrgSlider.TryGet()->Value(), 1.0f);
    EXPECT_EQ(screen.EP_PrgTxt.TryGet()->Text(), "Finished");
    EXPECT_FALSE(screen.EP_LoadingTxt.TryGet()->Owner().ActiveSelf());
    // The load configuration's limit is kept for the next start, not used in this one.
    EXPECT_EQ(platform->GetPreferences().GetInt("maxGameLoadCount"), 5);
    EXPECT_EQ(server.Gets(std::string(Folder) + "hotbundle"), 0);
}

TEST_F(LoadingFlow, AChangedScriptBundleIsDownloadedAndItsCodeRuns) {
    auto served = shipped;
    served["hotbundle"] = ScriptBundle("GameMain.Start from the server");
    Package(served);
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Started(*this, "GameMain.Start from the server"); }));
    EXPECT_EQ(server.Gets(std::string(Folder) + "hotbundle"), 1);
    EXPECT_EQ(server.Gets(std::string(Folder) + "slotsbase"), 0);
    EXPECT_TRUE(std::filesystem::exists(Stored("hotbundle")));
    EXPECT_FALSE(std::filesystem::exists(Stored("slotsbase")));
    EXPECT_EQ(host::PlatformManager::GetHotCode(), 2);
}

TEST_F(LoadingFlow, AForcedUpdateStopsAtTheStorePopup) {
    Package(shipped, true, "1.0.84.1");
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Logged("Popup GameUpdate"); }));
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FALSE(Logged("GameMain.Start"));
    EXPECT_EQ(server.Gets("Android/1.0.84.1/GameConfig.xml"), 0);  // no content update begins
    auto& popups = host::UIUtils::Instance();
    ASSERT_NE(popups.Popup1Object.TryGet(), nullptr);
    EXPECT_TRUE(popups.Popup1Object.TryGet()->ActiveSelf());
}

// A version file that cannot be read offers the retry; its confirm asks again, and the flow goes
// on from there.
TEST_F(LoadingFlow, AnUnreadableVersionFileOffersTheRetryAndTheRetryGoesOn) {
    Package(shipped);
    server.PutOnce("VersionConfig_GP83.json", {.status = 200, .body = "not json"});
    server.PutOnce("VersionConfig_GP83.json", {.status = 200, .body = R"({"Version": "1.0.83"})"});
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Logged("Popup ErrorNet (retry)"); }));
    EXPECT_TRUE(Logged("Platform Initialize HotConfig is unreadable!"));
    ConfirmErrorNet();
    ASSERT_TRUE(FramesUntil([&] { return Count("Popup ErrorNet (retry)") == 2; }));
    ConfirmErrorNet();
    ASSERT_TRUE(FramesUntil([&] { return Started(*this, "GameMain.Start shipped"); }));
    EXPECT_EQ(server.Gets("VersionConfig_GP83.json"), 3);
    EXPECT_FALSE(Logged("Popup ErrorNet (restart)"));
}

// The server refusing the version file is a network failure: the restart is offered, and the
// version watchdog offers it again once its ten seconds are up.
TEST_F(LoadingFlow, ARefusedVersionFileOffersTheRestart) {
    Package(shipped);
    server.PutOnce("VersionConfig_GP83.json", {.status = 500, .body = "busy"});
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Logged("Popup ErrorNet (restart)"); }));
    EXPECT_FALSE(Logged("Popup ErrorNet (retry)"));
}

TEST_F(LoadingFlow, AVersionFileThatDoesNotArriveOffersTheRestartAfterTenSeconds) {
    Package(shipped);
    server.PutOnce("VersionConfig_GP83.json", {.hold = true});
    Start();
    const double begin = Now();
    ASSERT_TRUE(FramesUntil([&] { return Logged("Popup ErrorNet (restart)"); }, 2000));
    EXPECT_GE(Now() - begin, 10.0);
    server.Release();
}

TEST_F(LoadingFlow, NoNetworkAtStartOffersTheRestartAndFetchesNothing) {
    device.reachability = engine::Reachability::NotReachable;
    Package(shipped);
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Logged("Popup ErrorNet (restart)"); }, 100));
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(server.Gets("VersionConfig_GP83.json"), 0);
}

// A downloaded bundle that passes its checksum but does not open must not strand every later
// start: its checksum is blanked so that the next start fetches it again, and the restart is
// offered once, though the script bundle's load is retried every frame.
TEST_F(LoadingFlow, ADamagedDownloadedBundleIsFetchedAgainNextStart) {
    shipped["game_extra"] = Bundle("game_extra", {{"Assets/HotAssets/HotRes/extra.json", "{}"}});
    for (const char* name : {"hotbundle", "game_extra", "slotsbase"}) {
        SCOPED_TRACE(name);
        auto served = shipped;
        served[name] = base::Bytes(300, 7);  // listed with its own MD5, but no bundle
        Package(served);
        Start();
        ASSERT_TRUE(FramesUntil([&] { return Logged("Popup ErrorNet (restart)"); }));
        for (int i = 0; i < 30; ++i) Frame();
        EXPECT_EQ(Count("Popup ErrorNet (restart)"), 1);
        EXPECT_FALSE(Logged("GameMain.Start"));
        const auto local = host::ParseContentManifest(
            base::ReadFileText(folder / "data/files/GameConfig.xml"), "local manifest");
        EXPECT_EQ(local.Find(name)->MD5, "");
        Stop();
        {
            const std::lock_guard lock(linesLock);
            lines.clear();
        }
        std::filesystem::remove_all(folder / "data");
    }
}

// A bundle load that cannot even start once stayed counted as in flight, and the screen waited
// for ever; it ends at the restart offer as a failed load does.
TEST_F(LoadingFlow, ALoadThatCannotStartOffersTheRestart) {
    shipped["game_part"] = Bundle("game_part", {{"Assets/HotAssets/HotRes/game_part.json", "{}"}});
    Package(shipped);
    Start(host::ResMode::Local);
    std::filesystem::copy(folder / "package/Bundle", folder / "AssetBundles_Android");
    ASSERT_TRUE(FramesUntil([&] {
        auto* loader = engine::SceneObject::Find("Loader");
        return loader && loader->GetComponent<host::SceneLoginLoader>()->GetScriptFinish();
    }));
    host::AssetManager::Instance()->SetEnabled(false);  // no routine may start on it now
    ASSERT_TRUE(FramesUntil([&] { return Logged("Popup ErrorNet (restart)"); }, 100));
    EXPECT_TRUE(Logged("Error LoadScriptModelRes:"));
    EXPECT_FALSE(Logged("GameMain.Start"));
}

// The script bundle's load cannot start either: the flow ends at the restart offer, not waiting
// for the scripts for ever.
TEST_F(LoadingFlow, AScriptBundleLoadThatCannotStartOffersTheRestart) {
    Package(shipped);
    Start(host::ResMode::Local);
    std::filesystem::copy(folder / "package/Bundle", folder / "AssetBundles_Android");
    host::AssetManager::Instance()->SetEnabled(false);  // no routine may start on it
    ASSERT_TRUE(FramesUntil([&] { return Logged("Popup ErrorNet (restart)"); }, 200));
    EXPECT_TRUE(Logged("Error LoadScriptModelRes:"));
    EXPECT_FALSE(Screen(0).GetScriptFinish());
}

TEST_F(LoadingFlow, StartUpBundlesLoadAFewAtATime) {
    for (int i = 0; i < 7; ++i) {
        const auto name = "game_part" + std::to_string(i);
        shipped[name] = Bundle(name, {{"Assets/HotAssets/HotRes/" + name + ".json", "{}"}});
    }
    shipped["login_empty"] = Bundle("login_empty", {{"Assets/HotAssets/HotRes/login.json", "{}"}});
    Package(shipped);
    Start(host::ResMode::Local);
    std::filesystem::copy(folder / "package/Bundle", folder / "AssetBundles_Android");
    int most = 0;
    ASSERT_TRUE(FramesUntil([&] {
        if (auto* loader = engine::SceneObject::Find("Loader"))
            most = std::max(most, loader->GetComponent<host::SceneLoginLoader>()->currentLoadCount);
        return Started(*this, "GameMain.Start shipped");
    }));
    EXPECT_EQ(most, host::SceneLoginLoader::defaultLoadCount);
    EXPECT_EQ(server.Gets("VersionConfig_GP83.json"), 0);  // the local build reads no server
}

TEST_F(LoadingFlow, TheDebugPanelPicksTheServerBeforeTheVersionCheck) {
    Package(shipped);
    Start(host::ResMode::Download, "Login", host::RuntimeMode::Debug);
    // The panel shows once the outside services have started.
    ASSERT_TRUE(FramesUntil([] { return engine::SceneObject::Find("DebugPanel") != nullptr; }));
    auto* panel = engine::SceneObject::Find("DebugPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    const auto toggle = [&](const char* path) {
        return panel->GetTransform().Find(path)->Owner().GetComponent<engine::Toggle>();
    };
    EXPECT_FALSE(toggle("ClearToggle")->IsOn());
    EXPECT_EQ(Screen(0).debugToggleList.size(), 2u);
    EXPECT_EQ(server.Gets("VersionConfig_GP83.json"), 0);  // the panel waits for its button

    host::BuildManager::NetHotServerAddr = "https://test.example/ovslot/";
    toggle("HotUpdateToggleGroup/tg2")->SetIsOn(true);
    EXPECT_EQ(host::BuildManager::NetHotServerAddr, host::BuildManager::ReleaseNetServerURL);
    toggle("HotUpdateToggleGroup/tg2")->SetIsOn(false);
    EXPECT_EQ(host::BuildManager::NetHotServerAddr, host::BuildManager::ReleaseNetServerURL);

    auto* button = panel->GetTransform().Find("btnHotAddr")->Owner().GetComponent<engine::Button>();
    button->onClick->Invoke();
    EXPECT_FALSE(button->Owner().ActiveSelf());
    EXPECT_EQ(button->onClick->ListenerCount(), 0u);
    EXPECT_TRUE(Logged("BuildManager.NetHotServerAddr:" + host::BuildManager::ReleaseNetServerURL));
    ASSERT_TRUE(FramesUntil([&] { return Started(*this, "GameMain.Start shipped"); }));
}

TEST_F(LoadingFlow, TheDebugPanelsClearDeletesDownloadsAndData) {
    Package(shipped);
    std::filesystem::create_directories(folder / "data/files");
    base::WriteFileAtomically(Stored("GameConfig.xml"), std::string_view("<Files/>"));
    Start(host::ResMode::Download, "Login", host::RuntimeMode::Debug);
    ASSERT_TRUE(FramesUntil([] { return engine::SceneObject::Find("DebugPanel") != nullptr; }));
    platform->GetPreferences().SetInt("kept", 1);
    auto* panel = engine::SceneObject::Find("DebugPanel");
    panel->GetTransform().Find("ClearToggle")->Owner().GetComponent<engine::Toggle>()->SetIsOn(true);
    panel->GetTransform().Find("btnHotAddr")->Owner().GetComponent<engine::Button>()->onClick->Invoke();
    EXPECT_FALSE(std::filesystem::exists(Stored("GameConfig.xml")));
    EXPECT_EQ(platform->GetPreferences().GetInt("kept", -1), -1);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(server.Gets("VersionConfig_GP83.json"), 0);  // the app restarts instead
    EXPECT_EQ(kills, std::vector<bool>{true});
}
