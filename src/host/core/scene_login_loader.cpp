// The update-then-start flow of the loading screen. The bar, texts and tips it drives are in
// scene_login_loader_view.cpp.
#include "host/core/scene_login_loader.h"

#include "base/error.h"
#include "base/json.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/text_asset.h"
#include "engine/device/platform.h"
#include "engine/device/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "host/assets/asset_manager.h"
#include "host/core/event_manager.h"
#include "host/core/hotfixed_manager.h"
#include "host/core/local_manager.h"
#include "host/core/ui_utils.h"
#include "host/foundation/build_manager.h"
#include "host/foundation/data_utils.h"
#include "host/net/net_class.h"
#include "host/platform/log_info.h"
#include "host/platform/platform_manager.h"
#include "host/platform/sdk_manager.h"
#include "host/platform/services/ai_help_sdk.h"
#include "host/platform/services/thinking_sdk.h"
#include "host/platform/vello_native_manager.h"
#include "host/presentation/avatar/head_cache_manager.h"
#include "host/presentation/skeleton/spine_manager.h"
#include "host/presentation/ui/ui_custom_button.h"

#include <charconv>

namespace host {

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;

// Both popups below pass this same name, so only their log lines and confirm actions tell them
// apart.
constexpr std::string_view ErrorNet = "ErrorNet";

/// Forwards bus events to the loading screen while it exists; the bus may outlive it by a
/// dispatch, so it holds a handle, not a pointer.
class BusListener : public Custom::IEventListener {
public:
    // Takes the handle by value. It is resolved again at each dispatch, so an event that arrives
    // after the screen is gone finds nothing and is dropped.
    explicit BusListener(engine::Handle<SceneLoginLoader> loader) : loader(loader) {}
    void OnEventTrigger(const Custom::Event& event) override {
        if (auto* target = loader.TryGet()) target->OnEventTrigger(event);
    }

private:
    engine::Handle<SceneLoginLoader> loader;
};

// Reports one numbered step of the start-up flow, or nothing when there is no log info object. The
// bundle path sends 1, 2, 5 and 6 in that order; the editor's design mode goes from 2 straight to
// 6.
void ReportStep(std::int32_t step) {
    if (const auto info = DataUtils::GetLogInfo()) info->SendGameLoadLoading(step, true);
}

// The version step is started only through the bus: this event comes back through BusListener to
// OnEventTrigger. The first check and the retry popup therefore run the same code, and neither
// needs a pointer to the screen.
void SendTryConnect() {
    Custom::CSEventManager::GetInstance().SendEvent(
        Custom::Event::Create(Custom::EventBaseID::NET_TRYCONNECT_BROADMESSAGE));
}

/// The retry popup; its confirm sends the version step again.
void ShowRetryPopup() {
    base::log::Warning("Popup ErrorNet (retry)");
    UIUtils::Instance().ShowPopup2([] { SendTryConnect(); }, std::string(ErrorNet));
}

/// The retry popup whose confirm restarts the app.
void ShowRestartPopup() {
    base::log::Warning("Popup ErrorNet (restart)");
    UIUtils::Instance().ShowPopup2([] { VelloNativeManager::RestartApp(); }, std::string(ErrorNet));
}

// Succeeds only when the whole text is one number in range: "12" passes, while "12x", "5.5" and an
// empty text fail. For "12x" value has already become 12 when false is returned, so a caller must
// test the result before using value.
bool ParseInt32(const std::string& text, std::int32_t& value) {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The order matters: FindScreen fills the handles that the support button, SetLanguage and the bar
// code read, so it has to run before the button is wired and before Initialize starts the flow.
void SceneLoginLoader::OnStart() {
    busListener = std::make_shared<BusListener>(engine::Handle<SceneLoginLoader>(*this));
    Custom::CSEventManager::GetInstance().AddListener(busListener);
    FindScreen();
    if (auto* support = BtnAIHelp.TryGet()) {
        support->GetOnClick()->AddListener([] {
            auto& service = AIHelpSdk::Instance();
            service.UpdateUserConfig("", "", "");
            service.OpenAIHelpByEntranceId("E001");
        });
    }
    LoadTotalStep = 0;
    StartRoutine(Initialize());
}

// The bus shares ownership of the listener, so dropping the pointer here would not be enough; it
// has to be removed from the bus first. The null test covers a screen destroyed before OnStart
// ran.
void SceneLoginLoader::OnDestroy() {
    if (busListener) Custom::CSEventManager::GetInstance().RemoveListener(busListener);
    busListener.reset();
    RemoveToggleListener();
}

// The head of the flow: wait for the platform services, pause briefly, set the language, check the
// network, then branch. Each later stage starts from the one before it, so a co_return here
// without a next stage ends the flow until the player acts on the popup.
Routine SceneLoginLoader::Initialize() {
    // A missing SDK manager counts as finished, because a build without one would otherwise wait
    // here forever.
    const engine::Until servicesStarted{[] {
        const auto* services = SdkManager::Instance();
        return !services || services->IsSystemPopCorOver();
    }};
    co_yield servicesStarted;
    ReportStep(1);
    const Seconds settle{0.3f};
    co_yield settle;
    SetLanguage();
    // With no network at all the flow stops in every resource mode, even Local. The popup restarts
    // the app because nothing after this point has been started that a retry could resume.
    if (NetClass::CheckNetworkStatus() == NetStatus::None) {
        ShowRestartPopup();
        co_return;
    }
    // The debug panel delays the version check so that a tester can pick a server first.
    // InitDebugUI then owns the flow and must reach CheckAppVersion itself, or the screen stays
    // where it is.
    if (BuildManager::RuntimeMode == RuntimeMode::Debug && BuildManager::ResMode == ResMode::Download)
        InitDebugUI();
    else
        CheckAppVersion();
}

// Chooses the route by resource mode. Local goes straight to the bundles, Download asks for the
// content version first, and Editor skips the bundle stages and hands over to the scripts, loading
// the design data and script bundle before that in design mode.
void SceneLoginLoader::CheckAppVersion() {
    ReportStep(2);
    switch (BuildManager::ResMode) {
        case ResMode::Local:
            StartRoutine(LoadBundleAsset());
            break;
        case ResMode::Download:
            SendTryConnect();
            break;
        case ResMode::Editor:
            if (BuildManager::DesignMode) {
                AssetManager::LoadDesignConfig();
                LoadScriptModelRes([this](std::int32_t) { BeginHotfix(); });
            } else {
                ReportStep(5);
                BeginHotfix();
            }
            break;
    }
}

// Runs one attempt at the version step, for the first check as well as for each retry. An
// unreachable network shows the retry popup before any request or watchdog is started.
void SceneLoginLoader::OnEventTrigger(const Custom::Event& event) {
    if (event.EventID != Custom::EventBaseID::NET_TRYCONNECT_BROADMESSAGE) return;
    if (engine::Platform::Current().Profile().reachability == engine::Reachability::NotReachable) {
        ShowRetryPopup();
        return;
    }
    StartRoutine(GetVersionFunc());
    // Cleared for the new attempt. The watchdog reads the flag only after its ten seconds, so
    // clearing it just after the routine is started is early enough.
    VersionFlag = false;
    auto* assets = AssetManager::Instance();
    if (!assets) throw base::Error("the asset manager is missing: the content version cannot be read");
    assets->DownloadVersionConfigFile([this](const std::string& text) { OnVersionText(text); },
                                      [](std::int32_t, const std::string&) { ShowRetryPopup(); });
}

// Continues the Download route once the version text has arrived. Text that PlatformManager does
// not accept leads to the retry popup; a due forced update ends the flow at the store popup;
// otherwise the content download begins.
void SceneLoginLoader::OnVersionText(const std::string& text) {
    if (!PlatformManager::Initialize(text)) {
        ShowRetryPopup();
        return;
    }
    // Set before the forced-update test, so that the watchdog does not put its restart popup over
    // the store popup while the player is reading it.
    VersionFlag = true;
    if (PlatformManager::CheckForceUpdate()) {
        const std::string contentKey =
            engine::Platform::Current().Profile().platform == engine::RuntimePlatform::IPhonePlayer
                ? "Go2AppleStore"
                : "Go2GoogleStore";
        base::log::Warning("Popup GameUpdate: a forced update is due");
        UIUtils::Instance().ShowPopup1(LocalManager::GetText("Ontology", "GameUpdate"),
                                       LocalManager::GetText("Ontology", contentKey),
                                       [] { VelloNativeManager::Go2GoogleStore(); });
        UIUtils::Instance().Popup1TextScaleAdjust("Ontology", "GameUpdate", contentKey);
        return;
    }
    // The status and tip texts start before the download, so the screen already shows activity
    // while the first progress call is awaited.
    BeginShowDownload();
    BeginShowTip();
    AssetManager::Instance()->BeginDownload(
        [this](std::int64_t done, std::int64_t total) { OnDownloading(done, total); },
        [this] { OnDLFinished(); }, [](std::int32_t, const std::string&) { ShowRetryPopup(); });
}

// A watchdog for the version request. If no accepted version text has set VersionFlag ten seconds
// after the attempt began, it offers a restart, which also covers a request that calls back
// neither way.
Routine SceneLoginLoader::GetVersionFunc() {
    const Seconds watchdog{10.0f};
    co_yield watchdog;
    if (!VersionFlag) ShowRestartPopup();
}

void SceneLoginLoader::OnDownloading(std::int64_t curSize, std::int64_t totalSize) {
    SetPrgValue(curSize, totalSize);
}

// Runs when the content update is complete. The codes are saved only here, so an update that was
// broken off does not count as installed.
void SceneLoginLoader::OnDLFinished() {
    PlatformManager::SaveForceCode();
    PlatformManager::SaveHotCode();
    // A kill after the update must not make the next start take the new content for an older
    // build's: the codes go to disk now, not when the app ends.
    engine::Platform::Current().GetPreferences().SaveIfChanged();
    StartRoutine(LoadBundleAsset());
}

// The bundle stages run strictly one after another: script bundle, start-up bundles, package
// bundles, scripts. Each stage clears its flag, starts loads whose callbacks set it, and polls it
// once a frame. A stage that fails never sets its flag, so the routine stays there behind the
// restart popup.
Routine SceneLoginLoader::LoadBundleAsset() {
    const Seconds settle{0.5f};
    co_yield settle;
    ReportStep(5);
    downloadList = AssetManager::Instance()->GetGameConfigInfo();
    // The count is fixed now because LoadDefaultLoginGameRes empties the list as it goes, and
    // progress is measured against the original length.
    downloadListCount = static_cast<std::int32_t>(downloadList.size());
    // The bar's steps cover the start-up and package bundles together. With 10 start-up bundles
    // and the 4 package bundles there are 14 steps; the script bundle is not one of them.
    BeginLoad(downloadListCount + static_cast<std::int32_t>(pkgBundleNameList.size()));

    // The flag is cleared before the load starts. Were it cleared afterwards, a callback that ran
    // inside the call would be lost and the loop below would never end.
    ScriptFinish = false;
    LoadScriptModelRes([this](std::int32_t) { ScriptFinish = true; });
    while (!GetScriptFinish()) co_yield NextFrame();

    GameFinish = false;
    // Read before the start-up bundles load, while SetMaxLoadCount stores the configured value
    // after them. A changed limit therefore takes effect at the next start, not in this one.
    maxLoadCount = GetMaxLoadCount();
    LoadDefaultLoginGameRes();
    while (!GetGameFinish()) co_yield NextFrame();

    SetMaxLoadCount();
    PkgFinish = false;
    LoadPkgRes([this](std::int32_t) { PkgFinish = true; });
    while (!GetPkgFinish()) co_yield NextFrame();

    SetEndLoadPrgStep();
    BeginHotfix();
}

// Loads the script bundle and calls onFinishedAction with 1 on success. The action is copied into
// the callback, since the reference passed in may be gone by the time the load completes. An
// exception thrown while starting the load becomes the restart popup.
void SceneLoginLoader::LoadScriptModelRes(const base::Delegate<void(std::int32_t)>& onFinishedAction) {
    try {
        AssetManager::Instance()->LoadEncryptBundle(
            "hotbundle", nullptr, [onFinishedAction](engine::AssetBundle*) { onFinishedAction(1); },
            // A damaged downloaded script bundle would otherwise hang this and every later
            // start: blank its checksum so the next start fetches it again, and offer the
            // restart. The load is retried every frame, so only the first failure acts.
            [this](std::int32_t code, const std::string&) {
                if (code != -1 || scriptRestartOffered) return;
                scriptRestartOffered = true;
                OfferRestartAfterBadBundle("hotbundle");
            });
    } catch (const std::exception& e) {
        base::log::Error("Error LoadScriptModelRes:{}", e.what());
        ShowRestartPopup();
    }
}

// The number of start-up bundles that may load at once, from the preferences. Nothing stored, zero
// or a negative number gives the default of 3; a limit below 1 would let no load start and the
// flow would wait forever.
std::int32_t SceneLoginLoader::GetMaxLoadCount() {
    const auto stored = engine::Platform::Current().GetPreferences().GetInt(std::string(MaxLoadCountKey), 0);
    return stored < 1 ? defaultLoadCount : stored;
}

// Copies the parallel load limit from the configuration in the default_datas bundle to the
// preferences. A missing bundle, asset or member, or text that is not a whole number, leaves the
// stored value as it was; none of these stops the flow.
void SceneLoginLoader::SetMaxLoadCount() {
    auto* bundle = AssetManager::Instance()->GetBundle("default_datas");
    if (!bundle || !bundle->Contains(std::string(LoadConfigPath))) return;
    try {
        const auto* asset = bundle->LoadAsset<engine::TextAsset>(std::string(LoadConfigPath));
        if (!asset) return;
        const auto config = base::ParseJson(asset->Text(), LoadConfigPath);
        if (!config.is_object() || !config.contains(MaxLoadCountKey)) return;
        const auto& member = config[std::string(MaxLoadCountKey)];
        // The member is read as text, as the file's authors may write it either way.
        const auto text = member.is_string() ? member.get<std::string>() : member.dump();
        std::int32_t value = 0;
        if (ParseInt32(text, value))
            engine::Platform::Current().GetPreferences().SetInt(std::string(MaxLoadCountKey), value);
    } catch (const std::exception& e) {
        base::log::Warning("SetMaxLoadCount: {} is not readable: {}", LoadConfigPath, e.what());
    }
}

// Keeps up to maxLoadCount loads running. Each success frees a slot and calls this method again to
// refill it. A failed load keeps its slot, so the count cannot return to zero and GameFinish stays
// false.
void SceneLoginLoader::LoadDefaultLoginGameRes() {
    while (!downloadList.empty() && currentLoadCount < maxLoadCount) {
        const auto name = downloadList.front();
        downloadList.erase(downloadList.begin());
        // An empty name is dropped without taking a slot, but it still counts as a step, because
        // progress is worked out from the length of the list.
        if (name.empty()) continue;
        // Counted before the load is started, so a callback that runs inside the call cannot take
        // the count below zero.
        ++currentLoadCount;
        try {
            AssetManager::Instance()->LoadBundle(
                name, nullptr,
                [this](engine::AssetBundle*) {
                    --currentLoadCount;
                    // Progress counts the names taken from the list, not the finished loads. With
                    // 10 bundles and a limit of 3, the first completion finds 7 names left and
                    // reports step 3; the refill then takes a fourth.
                    SetLoadPrgStep(downloadListCount - static_cast<std::int32_t>(downloadList.size()));
                    LoadDefaultLoginGameRes();
                },
                [this, name](std::int32_t code, const std::string&) {
                    if (code == -1) OfferRestartAfterBadBundle(name);
                });
        } catch (const std::exception& e) {
            // The load that did not start stays counted, as a failed one does, and the flow
            // ends where every failed load ends: at the offer to restart.
            base::log::Error("Error LoadScriptModelRes:{}", e.what());
            ShowRestartPopup();
            return;
        }
    }
    // An empty list alone is not enough, as the last bundles may still be loading. When the list
    // was empty from the start, this finishes the stage at once.
    if (downloadList.empty() && currentLoadCount == 0) GameFinish = true;
}

// Starts all package bundles together, without the limit used for the start-up ones, and reports
// completion when the last succeeds. One failure keeps the total from being reached, so the
// hand-over does not happen.
void SceneLoginLoader::LoadPkgRes(const base::Delegate<void(std::int32_t)>& onFinishedAction) {
    // Shared among the callbacks, which may run after this method has returned and its locals are
    // gone.
    auto completed = std::make_shared<std::int32_t>(0);
    for (const auto& name : pkgBundleNameList) {
        try {
            AssetManager::Instance()->LoadBundle(
                name, nullptr,
                [this, completed, onFinishedAction](engine::AssetBundle* bundle) {
                    ++*completed;
                    if (bundle) SpineManager::LoadSpine(*bundle);
                    // Continues after the start-up steps: with 10 of those, the package bundles
                    // report 11 to 14.
                    SetLoadPrgStep(downloadListCount + *completed);
                    if (*completed == static_cast<std::int32_t>(pkgBundleNameList.size()))
                        onFinishedAction(1);
                },
                [this, name](std::int32_t code, const std::string&) {
                    if (code == -1) OfferRestartAfterBadBundle(name);
                });
        } catch (const std::exception& e) {
            base::log::Error("Error LoadPkgRes:{}", e.what());
            ShowRestartPopup();
            return;
        }
    }
}

// Resets the stored checksum before offering the restart, so that the next start fetches the
// bundle again instead of failing on the same copy.
void SceneLoginLoader::OfferRestartAfterBadBundle(const std::string& bundleName) {
    AssetManager::Instance()->ResetLocalDlcMD5(bundleName);
    ShowRestartPopup();
}

// The end of every route. It stops the loading and tip texts before hiding the labels, then loads
// the scripts and starts the game. The download text needs no stop here, because BeginLoad has
// already replaced it on the route that shows it.
void SceneLoginLoader::BeginHotfix() {
    ReportStep(6);
    if (auto* analytics = ThinkingSdk::Instance()) analytics->PostFirstActiveEvent();
    StopAllShowCoroutine(true, false, true);
    if (auto* text = EP_LoadingTxt.TryGet()) text->Owner().SetActive(false);
    if (auto* mask = BoWenMaskRect.TryGet()) mask->Owner().SetActive(false);
    if (auto* support = BtnAIHelp.TryGet()) support->Owner().SetActive(false);
    auto* scripts = HotfixedManager::Instance();
    if (!scripts) throw base::Error("the script host is missing: the game cannot start");
    scripts->LoadHotFix();
    scripts->StartGame();
}

// Shows the debug panel and holds the flow until its button is clicked. If the panel or the button
// is missing, nothing could continue the flow, so the version check starts at once.
void SceneLoginLoader::InitDebugUI() {
    auto* entry = EntryPanel.TryGet();
    auto* panel = entry ? entry->Find("DebugPanel") : nullptr;
    if (!panel) {
        base::log::Warning("SceneLoginLoader: the debug panel is missing; the version check starts");
        CheckAppVersion();
        return;
    }
    panel->Owner().SetActive(true);
    auto* clearObject = panel->Find("ClearToggle");
    auto* clear = clearObject ? clearObject->Owner().GetComponent<engine::Toggle>() : nullptr;
    // Starts switched off, so that local data is wiped only when the tester asks for it.
    if (clear) clear->SetIsOn(false);
    auto* group = panel->Find("HotUpdateToggleGroup");
    for (int i = 0; group && i < group->ChildCount(); ++i) {
        auto& child = group->GetChild(i);
        auto* toggle = child.Owner().GetComponent<engine::Toggle>();
        if (!toggle) continue;
        const std::string name = child.Owner().Name();
        // The name is captured by value, so the listener does not depend on the child object. Only
        // switching on "tg2" changes the server address; switching it off does not restore the
        // earlier one.
        toggle->onValueChanged->AddListener([name](bool on) {
            if (name == "tg2" && on) BuildManager::NetHotServerAddr = BuildManager::ReleaseNetServerURL;
        });
        debugToggleList.emplace_back(*toggle);
    }
    auto* buttonObject = panel->Find("btnHotAddr");
    auto* button = buttonObject ? buttonObject->Owner().GetComponent<engine::Button>() : nullptr;
    if (!button) {
        CheckAppVersion();
        return;
    }
    // Handles are captured instead of pointers, since the panel's objects may be destroyed before
    // the click. An absent toggle or group gives an empty handle, which is skipped.
    button->onClick->AddListener([this, clear = engine::Handle<engine::Toggle>(clear),
                                  group = engine::Handle<engine::Transform>(group),
                                  button = engine::Handle<engine::Button>(*button)] {
        if (auto* c = clear.TryGet()) c->Owner().SetActive(false);
        if (auto* g = group.TryGet()) g->Owner().SetActive(false);
        auto* b = button.TryGet();
        if (b) b->Owner().SetActive(false);
        base::log::Info("BuildManager.NetHotServerAddr:{}", BuildManager::NetHotServerAddr);
        const bool wipe = clear.TryGet() && clear.TryGet()->IsOn();
        // Safe inside the click: the event calls a copy of its list.
        if (b) b->onClick->RemoveAllListeners();
        if (!wipe) {
            CheckAppVersion();
            return;
        }
        // The wipe route ends in a restart instead of the version check, because the running app
        // may still hold data that has just been deleted.
        AssetManager::Instance()->ForceCleanLocalStorage();
        if (auto* heads = HeadCacheManager::Instance()) {
            heads->RemoveHeadDirectoryByType(HeadType::Game);
            heads->RemoveHeadDirectoryByType(HeadType::FaceBook);
        }
        DataUtils::RemoveAllData();
        VelloNativeManager::RestartApp();
    });
}

// Handles whose toggle is already destroyed are skipped, so this can run in any order with the
// destruction of the panel.
void SceneLoginLoader::RemoveToggleListener() {
    for (auto& handle : debugToggleList)
        if (auto* toggle = handle.TryGet()) toggle->onValueChanged->RemoveAllListeners();
    debugToggleList.clear();
}

}  // namespace host
