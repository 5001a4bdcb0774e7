/*
 * Packs a small game to disk, publishes content on a loopback server and plays the app's start
 * against both, so that tests can follow what happens to shipped, served and stored bundles. SetUp
 * fills shipped, which a test may alter before it calls Package with the bundles the server is to
 * offer; Start then runs the app on that package. Stop followed by another Start gives a second
 * run on the same folders. The outcome is read from the captured log lines, the recorded kills,
 * the stored files and the scene's objects.
 */
#pragma once

#include "base/digest.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/content/builtin_scenes.h"
#include "engine/content/bundle_scrambler.h"
#include "engine/content/bundle_writer.h"
#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "host/assets/asset_manager.h"
#include "host/assets/check_file_md5_manager.h"
#include "host/core/component_types.h"
#include "host/core/scene_login_loader.h"
#include "host/core/ui_utils.h"
#include "host/foundation/aes_tool.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/ov_thread_manager.h"
#include "host/platform/platform_manager.h"
#include "support/service_stand_ins.h"
#include "support/system_popups.h"
#include "support/temp_folder.h"
#include "test_content_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

/// A packed game with its first scene, a content server, and the player's start: the loading
/// screen runs on a manual clock while transfers run on loopback in real time.
struct LoadingFlow : ::testing::Test {
    // Matches the server folder Package uses for its default version; a test that passes another
    // version needs another path.
    static constexpr const char* Folder = "Android/1.0.83.2/";
    // The scrambler's 22 bytes, as a deployment would give them.
    const base::Bytes key = base::Bytes(22, 0x5a);

    // Members are destroyed in reverse order, so the folder, the server and the clock outlast the
    // runtime and the platform declared after them.
    TempFolder folder;
    TestContentServer server;
    // Before the runtime: the outside services outlive every run of the app.
    ServiceStandIns services;
    engine::ManualClock clock;
    // Null between runs, which is how Stop knows there is nothing to end.
    std::unique_ptr<engine::Runtime> runtime;
    engine::DeviceProfile device;
    std::unique_ptr<engine::Platform> platform;
    // Read by Package, so a change made after that call has no effect until Package is called
    // again.
    std::map<std::string, base::Bytes> shipped;  // bundles of the package
    std::vector<bool> kills;                     // the app's process ends: relaunch or not
    std::mutex linesLock;
    std::vector<std::string> lines;  // guarded by linesLock
    int sink = 0;

    /// A bundle's bytes from assets; script bundles hold "x.lua" under the script-pack path, scrambled.
    base::Bytes Bundle(const std::string& name, const std::map<std::string, std::string>& assets,
                       bool scripts = false) const {
        // For scripts the key "GameMain.lua" becomes
        // "assets/hotassets/luascriptpack/GameMain.lua.txt"; other assets keep their path as
        // given.
        engine::BundleWriter writer;
        for (const auto& [path, text] : assets)
            writer.Add(scripts ? "assets/hotassets/luascriptpack/" + path + ".txt" : path,
                       base::AsBytes(text));
        auto bytes = writer.Finish();
        // Scrambling works on the finished bytes and also takes the bundle's name, so pass the
        // name the bundle is shipped or served under.
        if (scripts) engine::BundleScrambler::Scramble(bytes, key, name);
        return bytes;
    }
    base::Bytes ScriptBundle(const std::string& startLine) const {
        // startLine tells one script bundle from another by what GameMain.Start prints. It goes
        // into a single-quoted Lua string unescaped, so it must not hold a single quote.
        return Bundle(
            "hotbundle",
            {{"Initialize.lua", "print('Initialize loaded')"},
             {"GameMain.lua", "GameMain = {}\nfunction GameMain.Start() print('" + startLine + "') end"}},
            true);
    }

    void SetUp() override {
        host::RegisterComponentTypes();
        // Bundles are read on pool threads, which log too.
        sink = base::log::AddSink([this](base::LogLevel, std::string_view line) {
            const std::lock_guard lock(linesLock);
            lines.emplace_back(line);
        });
        // SetUp only fills the map; nothing is written to disk until Package.
        shipped["hotbundle"] = ScriptBundle("GameMain.Start shipped");
        shipped["default_datas"] =
            Bundle("default_datas", {{"Assets/HotAssets/HotRes/Default/Datas/Config/LoadConfig.json",
                                      R"({"maxGameLoadCount": "5"})"}});
        shipped["default_fonts"] =
            Bundle("default_fonts", {{"Assets/HotAssets/HotRes/Default/Fonts/README.txt", "no fonts"}});
        for (const char* name : {"slotsbase", "10001_004", "building_pack1", "scenes_game1"})
            shipped[name] = Bundle(name, {{std::string("Assets/HotAssets/HotRes/") + name + ".json", "{}"}});
    }

    void TearDown() override {
        // The runtime ends before the managers are destroyed, and the sink stays until after that
        // because pool threads log through it. The installed platform pointer is withdrawn last,
        // before the fixture frees the platform itself.
        Stop();
        host::CheckFileMD5Manager::GetInstance().Destroy();
        host::OVThreadManager::GetInstance().Destroy();
        base::log::RemoveSink(sink);
        engine::Platform::Install(nullptr);
    }

    /// Writes the package with the shipped bundles and publishes `served` as the server's content.
    void Package(const std::map<std::string, base::Bytes>& served, bool forceUpdate = false,
                 const std::string& version = "1.0.83.2") {
        // Nothing is deleted here: when Package is called twice, a bundle taken out of shipped in
        // between leaves the manifest, but its file stays in the folder.
        const auto package = folder / "package";
        for (const char* place : {"Builtin/Resources/Controllers", "Builtin/Scenes", "Bundle"})
            std::filesystem::create_directories(package / place);
        WriteSystemPopupTemplates(package / "Builtin");
        base::WriteFileAtomically(package / "Builtin/Resources/Controllers/AudioManager.prefab",
                                  std::string_view(R"({"name": "AudioManager"})"));
        for (const char* controller : {"ThinkingSdk.prefab", "Adjust.prefab"})
            std::filesystem::copy_file(
                std::filesystem::path(REELHOST_SAMPLE) / "Assets/Resources/Controllers" / controller,
                package / "Builtin/Resources/Controllers" / controller,
                std::filesystem::copy_options::overwrite_existing);
        // Two first scenes are written, and Start's scene argument picks one: Login carries the
        // Loader component, ScreenOnly carries SceneLoginLoader directly.
        base::WriteFileAtomically(package / "Builtin/Scenes/Login.scene", std::string_view(Screen()));
        base::WriteFileAtomically(package / "Builtin/Scenes/ScreenOnly.scene",
                                  std::string_view(Screen("SceneLoginLoader")));
        // local describes the bundles in the package and remote those on the server. Passing a
        // copy of shipped with one entry replaced therefore publishes an update of just that
        // bundle.
        Publication local, remote;
        for (const auto& [name, bytes] : shipped) {
            base::WriteFileAtomically(package / "Bundle" / name, bytes);
            local.Add(name, std::string(base::AsText(bytes)));
        }
        for (const auto& [name, bytes] : served) remote.Add(name, std::string(base::AsText(bytes)));
        base::WriteFileAtomically(package / "GameConfig.xml", local.Manifest());
        // Version "1.0.84" would be served under "Android/1.0.84/", while the version file below
        // keeps its fixed name and points there through its contents.
        remote.ServeOn(server, std::string("Android/") + version + "/");
        server.Put("VersionConfig_GP83.json", VersionFile(version, forceUpdate));
    }
    std::string VersionFile(const std::string& version, bool forceUpdate) const {
        return R"({"Version": ")" + version + R"(", "ForceUpdate": )" + (forceUpdate ? "true" : "false") +
               R"(, "Host": ")" + server.Root() + R"("})";
    }

    /// The first scene: the loader (or, for the screen alone, `component`) with a small loading
    /// screen under it.
    static std::string Screen(const std::string& component = "Loader") {
        // The component name is spliced into the JSON, but the object stays named "Loader"
        // whatever it carries, and Screen(int) relies on that name. QPAP's animator starts in
        // qpClose and changes state on the "open" and "close" triggers; its clips have no curves,
        // so only the state shows a change. DebugPanel starts inactive, with tg1 and ClearToggle
        // on and tg2 off.
        return R"({"objects": [{"name": "Loader", "components": [{"type": ")" + component +
               R"("}], "children": [
          {"name": "UICamera", "children": [{"name": "UICanvas",
            "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "UIRoot", "components": [{"type": "RectTransform"}], "children": [
              {"name": "UIBaseLayer", "components": [{"type": "RectTransform"}], "children": [
                {"name": "EntryPanel", "components": [{"type": "RectTransform"}], "children": [
                  {"name": "EP_PrgSlider", "components": [{"type": "RectTransform", "sizeDelta": [500, 40]},
                                                          {"type": "Slider"}], "children": [
                    {"name": "Fill Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                          "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
                     "children": [{"name": "BoWenMask", "components": [{"type": "RectTransform",
                                                                        "sizeDelta": [500, 40]}]}]}]},
                  {"name": "EP_LoadingTxt", "components": [{"type": "RectTransform"}, {"type": "Label", "fontSize": 40}]},
                  {"name": "EP_PrgTxt", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
                  {"name": "EP_DescriptTxt", "components": [{"type": "RectTransform"}, {"type": "Label", "fontSize": 30}]},
                  {"name": "QPAP", "components": [{"type": "RectTransform"}, {"type": "Animator", "controller": {
                    "parameters": [{"name": "open", "type": "trigger"}, {"name": "close", "type": "trigger"}],
                    "clips": [{"name": "shut", "curves": []}, {"name": "shown", "curves": []}],
                    "layers": [{"name": "Base", "defaultState": "qpClose", "states": [
                      {"name": "qpClose", "clip": "shut", "transitions": [
                        {"to": "qpOpen", "conditions": [{"parameter": "open"}]}]},
                      {"name": "qpOpen", "clip": "shown", "transitions": [
                        {"to": "qpClose", "conditions": [{"parameter": "close"}]}]}]}]}}],
                   "children": [{"name": "Scale", "children": [{"name": "WENAN",
                     "components": [{"type": "RectTransform"}, {"type": "Label"}]}]}]},
                  {"name": "DebugPanel", "active": false, "components": [{"type": "RectTransform"}], "children": [
                    {"name": "btnHotAddr", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
                    {"name": "HotUpdateToggleGroup", "components": [{"type": "RectTransform"}], "children": [
                      {"name": "tg1", "components": [{"type": "RectTransform"}, {"type": "Toggle", "isOn": true}]},
                      {"name": "tg2", "components": [{"type": "RectTransform"}, {"type": "Toggle", "isOn": false}]}]},
                    {"name": "ClearToggle", "components": [{"type": "RectTransform"}, {"type": "Toggle", "isOn": true}]}]}
                ]}]}]}]}]}]}]})";
    }

    /// A fresh start of the app in `mode`.
    void Start(host::ResMode mode = host::ResMode::Download, const std::string& scene = "Login",
               host::RuntimeMode runtimeMode = host::RuntimeMode::Release) {
        // Call Stop before a second Start, because a runtime that is still running is not shut
        // down here.
        platform =
            std::make_unique<engine::Platform>(device, engine::AppPaths{.data = folder / "package",
                                                                        .streaming = folder / "package",
                                                                        .persistent = folder / "data/files",
                                                                        .builtin = folder / "package/Builtin",
                                                                        .appData = folder / "data"});
        // The data folder is created if absent and not emptied, so files stored by an earlier run
        // are there for the next one.
        std::filesystem::create_directories(folder / "data/files");
        platform->onProcessKilled = [this](bool relaunch) { kills.push_back(relaunch); };
        engine::Platform::Install(platform.get());
        // Settings, bundle key and platform are all in place before the scene loads. The release
        // address is the loopback server, and the key is the one Bundle scrambles with, so script
        // bundles can be read back.
        host::BuildManager::SetBuildSettings(
            {.releaseServerUrl = server.Root(), .runtimeMode = runtimeMode, .resMode = mode});
        host::AssetManager::SetBundleKey(key);
        host::AESTool::SetSettings("TestPassword", "c2BtfEvaQGVqkKVsGEFupE==", "c2RygZwsTDx0LQD3Xqh3MJ==");
        runtime = std::make_unique<engine::Runtime>(clock);
        runtime->SetSceneBuilder(engine::BuildBuiltinScene);
        // Loads the scene without stepping a frame; the test drives the first one itself.
        runtime->LoadSceneNow(scene);
    }
    void Stop() {
        // Makes a second call harmless, as when a test has stopped the app before TearDown does.
        // The folders, the server, lines and kills are kept, so the log and kill records run on
        // across restarts.
        if (!runtime) return;
        runtime->Shutdown();
        runtime.reset();
    }

    // The unused int only tells this overload from the one that builds the scene text. Call it
    // while a "Loader" object with a SceneLoginLoader component exists, since neither lookup is
    // checked.
    host::SceneLoginLoader& Screen(int) const {
        return *engine::SceneObject::Find("Loader")->GetComponent<host::SceneLoginLoader>();
    }
    double Now() const { return clock.MonotonicSeconds(); }
    void Frame() {
        // Advanced before the step, so that the step sees a sixtieth of a second gone by.
        clock.Advance(1.0 / 60);
        runtime->Step();
    }
    /// Steps frames until `done` holds; the loopback transfers need real time, so each frame
    /// yields the processor briefly. Bounded.
    template <class F>
    bool FramesUntil(F&& done, int limit = 3000) {
        // The default limit of 3000 frames is 50 seconds on the app's clock but can pass in a few
        // real seconds, so time-outs measured on the manual clock come much sooner than in real
        // time. If done already holds, no frame is stepped. It is called more than once per round,
        // so it should have no side effects.
        for (int i = 0; i < limit && !done(); ++i) {
            Frame();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so that running out of frames gives false unless the last frame brought
        // the result.
        return done();
    }
    bool Logged(std::string_view part) { return Count(part) > 0; }
    int Count(std::string_view part) {
        const std::lock_guard lock(linesLock);
        int count = 0;
        // Counts lines, not occurrences: a line that holds the text twice adds one.
        for (const auto& line : lines) count += line.find(part) != std::string::npos;
        return count;
    }
    // Only builds the path under the app's persistent folder; the file need not exist.
    std::filesystem::path Stored(const std::string& name) const { return folder / "data/files" / name; }
    /// Confirms the network-error popup, as the player's tap would.
    void ConfirmErrorNet() {
        auto* button = host::UIUtils::Instance().PP2_ConfirmBtn.TryGet();
        // A fatal assertion leaves just this function, so the calling test goes on after the
        // failure unless it checks for it.
        ASSERT_NE(button, nullptr);
        // Invokes the click handlers directly, without going through touch input.
        button->onClick->Invoke();
    }
};

}  // namespace testing_support
