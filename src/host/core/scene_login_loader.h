#pragma once

#include "base/delegate.h"
#include "base/vector.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "host/core/event.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Label;
class RectTransform;
class Slider;
class Toggle;
class Transform;
}  // namespace engine

namespace host {

class UICustomButton;

/// The loading screen of the first scene. From its first frame it runs one flow: check the
/// network, then, by the build's resource mode, read the content version, send the player to the
/// store when a forced update is due, update the content, load the script bundle, preload the
/// start-up bundles a few at a time, load the package bundles, and hand over to the scripts.
/// Every failure the player can act on ends in a system popup whose confirm retries the version
/// step or restarts the app.
///
/// The presentation half (bar, texts, tips, wave mask and bubble) is in scene_login_loader_view.cpp.
class SceneLoginLoader : public engine::Component {
public:
    REELHOST_OBJECT(SceneLoginLoader, engine::Component)

    static constexpr std::int32_t defaultLoadCount = 3;
    static constexpr std::string_view LoadConfigPath =
        "Assets/HotAssets/HotRes/Default/Datas/Config/LoadConfig.json";
    static constexpr std::string_view MaxLoadCountKey = "maxGameLoadCount";

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    engine::PhaseMask Phases() const override { return engine::Wants(engine::Phase::Update); }

    void OnEventTrigger(const Custom::Event& event);

    bool GetScriptFinish() const { return ScriptFinish; }
    bool GetGameFinish() const { return GameFinish; }
    bool GetPkgFinish() const { return PkgFinish; }

    // The flow.
    void CheckAppVersion();
    void InitDebugUI();
    void RemoveToggleListener();
    void LoadScriptModelRes(const base::Delegate<void(std::int32_t)>& onFinishedAction);
    void LoadDefaultLoginGameRes();
    static std::int32_t GetMaxLoadCount();
    static void SetMaxLoadCount();
    void LoadPkgRes(const base::Delegate<void(std::int32_t)>& onFinishedAction);
    void OnDownloading(std::int64_t curSize, std::int64_t totalSize);
    void OnDLFinished();
    void BeginHotfix();

    // The presentation.
    void SetLanguage();
    void BeginLoad(std::int32_t totalStep);
    void SetLoadPrgStep(std::int32_t curStep);
    void SetEndLoadPrgStep();
    void SetPrgValue(std::int64_t curSize, std::int64_t totalSize);
    void SyncPrgMaskValue();
    void SetTip(const std::string& tip);
    void SetLoading(const std::string& loading);
    void BeginShowLoading();
    void BeginShowDownload();
    void BeginShowTip();
    void StopAllShowCoroutine(bool loadingFlag, bool downloadingFlag, bool tipFlag);

    engine::Handle<engine::Transform> UIRoot, UIBaseLayer, EntryPanel;
    std::vector<engine::Handle<engine::Toggle>> debugToggleList;
    engine::Handle<engine::Slider> EP_PrgSlider;
    base::Vector2 PrgMaskSize;
    engine::Handle<engine::RectTransform> BoWenMaskRect;
    engine::Handle<engine::Label> EP_LoadingTxt, EP_PrgTxt, EP_DescriptTxt;
    engine::Handle<UICustomButton> BtnAIHelp;
    std::int32_t LoadTotalStep = 0;
    float openTime = 0;
    engine::Handle<engine::Animator> loadingTipsAnimator;
    std::vector<std::string> downloadList;
    std::int32_t downloadListCount = 0;
    std::int32_t maxLoadCount = defaultLoadCount;
    std::int32_t currentLoadCount = 0;
    std::array<std::string, 4> pkgBundleNameList{"slotsbase", "10001_004", "building_pack1", "scenes_game1"};
    bool ScriptFinish = false, GameFinish = false, PkgFinish = false;
    engine::RoutineHandle LoadingCoroutine, TipCoroutine, DownloadCoroutine;
    std::array<std::string, 3> TipStrings{"LoadingTip1", "LoadingTip2", "LoadingTip3"};
    std::int32_t TipIndex = 0;
    std::array<std::string, 3> LoadStrings{"Loading1", "Loading2", "Loading3"};
    std::int32_t LoadIndex = 0;
    std::array<std::string, 3> DownloadStrings{"Downloading1", "Downloading2", "Downloading3"};
    std::int32_t DownloadIndex = 0;
    bool VersionFlag = false;

private:
    engine::Routine Initialize();
    engine::Routine LoadBundleAsset();
    engine::Routine GetVersionFunc();
    engine::Routine TipFunc();
    engine::Routine LoadingFunc();
    engine::Routine DownLoadFunc();

    void FindScreen();
    void OnVersionText(const std::string& text);
    void OfferRestartAfterBadBundle(const std::string& bundleName);
    void StopRoutineIfRunning(engine::RoutineHandle& routine);
    std::string ScaledText(engine::Label* label, int authoredSize, const std::string& key);

    // The bus holds listeners as shared objects; this one forwards to the component while it lives.
    std::shared_ptr<Custom::IEventListener> busListener;
    // The status and tips texts are scaled per key from the size they were authored with, so a
    // scale other than 1 does not compound at every change.
    int loadingTextSize = 0, tipTextSize = 0;
    bool scriptRestartOffered = false;
};

}  // namespace host
