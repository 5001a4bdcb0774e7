// What the player sees of the loading flow: the bar (first 40 % the download, the rest bundle
// loading), the byte counter, the cycling status and tips texts, the wave mask that follows the
// bar, and the tips bubble that opens after a minute.
#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "host/core/local_manager.h"
#include "host/core/scene_login_loader.h"
#include "host/foundation/tools.h"
#include "host/presentation/ui/ui_custom_button.h"

#include <fmt/core.h>
#include <algorithm>

namespace host {

namespace {

using engine::Routine;
using engine::Seconds;

// In seconds of time on this screen, as summed up by OnUpdate.
constexpr float OpenTimeLimit = 60;
constexpr float DownloadShare = 0.4f;
// The least fill shown during the download, so the bar never looks empty. As the download fills 40
// % of the bar, this floor holds until a quarter of it is done.
constexpr float LeastShown = 0.1f;
// The wave mask overhangs the fill's end by this fraction of the bar.
constexpr float MaskOverhang = 0.11f;

// Finds a component by path. A null root, an unknown path or an object without that component all
// give null, so lookups can be chained without tests between them.
template <class T>
T* FindUnder(engine::Transform* root, std::string_view path) {
    auto* found = root ? root->Find(path) : nullptr;
    return found ? found->Owner().GetComponent<T>() : nullptr;
}

engine::SceneObject* ObjectOf(engine::Component* component) {
    return component ? &component->Owner() : nullptr;
}

}  // namespace

// Resolves each part of the screen once and keeps it as a handle. With no entry panel every lookup
// under it gives null, and the methods below skip the absent parts, so the flow still runs without
// a display.
void SceneLoginLoader::FindScreen() {
    auto& own = GetTransform();
    UIRoot = own.Find("UICamera/UICanvas/UIRoot");
    UIBaseLayer = UIRoot.TryGet() ? UIRoot.TryGet()->Find("UIBaseLayer") : nullptr;
    EntryPanel = UIBaseLayer.TryGet() ? UIBaseLayer.TryGet()->Find("EntryPanel") : nullptr;
    auto* entry = EntryPanel.TryGet();
    if (!entry)
        base::log::Warning(
            "SceneLoginLoader: the loading screen has no UICamera/UICanvas/UIRoot/UIBaseLayer/EntryPanel");
    EP_PrgSlider = FindUnder<engine::Slider>(entry, "EP_PrgSlider");
    // The full width of the fill area is kept as the base for the mask, whose own width changes
    // with the bar.
    if (auto* fill = FindUnder<engine::RectTransform>(entry, "EP_PrgSlider/Fill Area")) {
        const auto rect = fill->GetRect();
        PrgMaskSize = {rect.width, rect.height};
    }
    BoWenMaskRect = FindUnder<engine::RectTransform>(entry, "EP_PrgSlider/Fill Area/BoWenMask");
    EP_LoadingTxt = FindUnder<engine::Label>(entry, "EP_LoadingTxt");
    EP_PrgTxt = FindUnder<engine::Label>(entry, "EP_PrgTxt");
    EP_DescriptTxt = FindUnder<engine::Label>(entry, "EP_DescriptTxt");
    loadingTipsAnimator = FindUnder<engine::Animator>(entry, "QPAP");
    BtnAIHelp = FindUnder<UICustomButton>(entry, "kefu");
    for (auto* label : {EP_LoadingTxt.TryGet(), EP_PrgTxt.TryGet(), EP_DescriptTxt.TryGet()})
        if (label) label->SetText("");
    // Read once, before any text is scaled; ScaledText returns to these sizes at each change.
    if (auto* label = EP_LoadingTxt.TryGet()) loadingTextSize = label->FontSize();
    if (auto* label = EP_DescriptTxt.TryGet()) tipTextSize = label->FontSize();
}

// Only adds up the time. The bubble itself is opened by SyncPrgMaskValue, so it appears at the
// first bar change after the limit, not at the limit itself.
void SceneLoginLoader::OnUpdate() {
    if (openTime < OpenTimeLimit) openTime += engine::Runtime::Current().DeltaTime();
}

void SceneLoginLoader::SetLanguage() {
    auto* bubble = FindUnder<engine::Label>(EntryPanel.TryGet(), "QPAP/Scale/WENAN");
    LocalManager::SetLegacyText(bubble, LocalManager::GetText("Ontology", "WENAN", bubble));
}

// Shows the download on the first 40 % of the bar. At 50 of 100 bytes x is 0.5 and the bar stands
// at 0.2, while the counter says 50%, the share of the download and not of the bar. The percentage
// is cut, not rounded, so 100% appears only at the end.
void SceneLoginLoader::SetPrgValue(std::int64_t curSize, std::int64_t totalSize) {
    // Nothing to fetch is a finished download, not 0/0.
    const float x = totalSize > 0
                        ? std::clamp(static_cast<float>(curSize) / static_cast<float>(totalSize), 0.0f, 1.0f)
                        : 1.0f;
    if (auto* slider = EP_PrgSlider.TryGet()) slider->SetValue(std::max(DownloadShare * x, LeastShown));
    SyncPrgMaskValue();
    if (auto* counter = EP_PrgTxt.TryGet())
        counter->SetText(fmt::format(
            "{} / {} ({}%)", Tools::GetKMBTFormatString(static_cast<double>(curSize)),
            Tools::GetKMBTFormatString(static_cast<double>(totalSize)), static_cast<int>(x * 100)));
}

// The total is set first because SetLoadPrgStep divides by it. The byte counter is hidden here, as
// it belongs to the download; BeginShowLoading then replaces the download texts.
void SceneLoginLoader::BeginLoad(std::int32_t totalStep) {
    LoadTotalStep = totalStep;
    if (auto* counter = ObjectOf(EP_PrgTxt.TryGet())) counter->SetActive(false);
    SetLoadPrgStep(0);
    BeginShowLoading();
}

// Maps the steps to the bar from 0.4 to 1, so it carries on where the download ended. Step 7 of 14
// gives 0.4 + 0.6 * 0.5 = 0.7. A negative step stays at 0.4 and one beyond the total stays at 1.
void SceneLoginLoader::SetLoadPrgStep(std::int32_t curStep) {
    // No steps at all is a finished load.
    const float x =
        LoadTotalStep > 0 ? static_cast<float>(curStep) / static_cast<float>(LoadTotalStep) : 1.0f;
    if (auto* slider = EP_PrgSlider.TryGet()) {
        const float value = x < 0 ? DownloadShare : DownloadShare + (1 - DownloadShare) * std::min(x, 1.0f);
        slider->SetValue(std::max(value, LeastShown));
    }
    SyncPrgMaskValue();
    if (auto* counter = EP_PrgTxt.TryGet()) counter->SetText(fmt::format("{} of {}", curStep, LoadTotalStep));
}

void SceneLoginLoader::SetEndLoadPrgStep() {
    if (auto* slider = EP_PrgSlider.TryGet()) slider->SetValue(1);
    SyncPrgMaskValue();
    if (auto* counter = EP_PrgTxt.TryGet()) counter->SetText("Finished");
}

// Must follow each change of the slider, since it derives the mask from the slider's value. The
// mask spans the unfilled part plus the overhang: at 0.4 it is 1 - 0.4 + 0.11 = 0.71 of the fill
// area's width.
void SceneLoginLoader::SyncPrgMaskValue() {
    auto* slider = EP_PrgSlider.TryGet();
    auto* animator = loadingTipsAnimator.TryGet();
    const bool bubbleDue = openTime > OpenTimeLimit && animator;
    // Without a slider the mask keeps the full width, and the full-bar branch below is not taken.
    float a = slider ? 1 - slider->Value() + MaskOverhang : 1;
    // True only for a full bar, where nothing but the overhang is left. The mask is then hidden
    // and an open bubble is told to close.
    if (slider && a <= MaskOverhang) {
        if (auto* mask = ObjectOf(BoWenMaskRect.TryGet())) mask->SetActive(false);
        if (bubbleDue) animator->SetTrigger("close");
        a = 0;
    } else if (bubbleDue && animator->CurrentStateName(0) != "qpOpen") {
        // The state is tested first, so an open bubble is not triggered again at each progress
        // step.
        animator->SetTrigger("open");
    }
    // Only the width follows the bar; the height keeps its own value.
    if (auto* mask = BoWenMaskRect.TryGet()) mask->SetSizeDelta({a * PrgMaskSize.x, mask->SizeDelta().y});
}

// Puts the label back to its authored size before the lookup, which receives the label and may
// scale it for the key. A size of 0 means no label was found at the start, so nothing is reset.
std::string SceneLoginLoader::ScaledText(engine::Label* label, int authoredSize, const std::string& key) {
    if (label && authoredSize > 0) label->SetFontSize(authoredSize);
    return LocalManager::GetText("Ontology", key, label);
}

// An empty text is ignored, so the previous tip stays on screen.
void SceneLoginLoader::SetTip(const std::string& tip) {
    if (tip.empty() || !EP_DescriptTxt.TryGet()) return;
    LocalManager::SetTMPText(EP_DescriptTxt.TryGet(), tip);
}

void SceneLoginLoader::SetLoading(const std::string& loading) {
    if (loading.empty() || !EP_LoadingTxt.TryGet()) return;
    LocalManager::SetTMPText(EP_LoadingTxt.TryGet(), loading);
}

// Runs until it is stopped, with a new tip every three seconds. The index goes 0, 1, 2 and back to
// 0, and being a member it lets a restarted routine go on with the next tip.
Routine SceneLoginLoader::TipFunc() {
    while (true) {
        SetTip(ScaledText(EP_DescriptTxt.TryGet(), tipTextSize, TipStrings[TipIndex]));
        TipIndex = (TipIndex + 1) % static_cast<std::int32_t>(TipStrings.size());
        const Seconds period{3.0f};
        co_yield period;
    }
}

Routine SceneLoginLoader::LoadingFunc() {
    while (true) {
        SetLoading(ScaledText(EP_LoadingTxt.TryGet(), loadingTextSize, LoadStrings[LoadIndex]));
        LoadIndex = (LoadIndex + 1) % static_cast<std::int32_t>(LoadStrings.size());
        const Seconds period{0.5f};
        co_yield period;
    }
}

// Writes to the same label as LoadingFunc, so the two must not run together; the Begin methods
// below stop both before they start one.
Routine SceneLoginLoader::DownLoadFunc() {
    while (true) {
        SetLoading(ScaledText(EP_LoadingTxt.TryGet(), loadingTextSize, DownloadStrings[DownloadIndex]));
        DownloadIndex = (DownloadIndex + 1) % static_cast<std::int32_t>(DownloadStrings.size());
        const Seconds period{0.5f};
        co_yield period;
    }
}

// Clears the handle in any case, so a routine that has ended by itself is not taken for a live one
// later.
void SceneLoginLoader::StopRoutineIfRunning(engine::RoutineHandle& routine) {
    if (routine.IsRunning()) StopRoutine(routine);
    routine = {};
}

void SceneLoginLoader::BeginShowLoading() {
    StopRoutineIfRunning(LoadingCoroutine);
    StopRoutineIfRunning(DownloadCoroutine);
    LoadingCoroutine = StartRoutine(LoadingFunc());
}

void SceneLoginLoader::BeginShowDownload() {
    StopRoutineIfRunning(LoadingCoroutine);
    StopRoutineIfRunning(DownloadCoroutine);
    DownloadCoroutine = StartRoutine(DownLoadFunc());
}

// Tips have their own label, so they run beside either status text, and only an earlier tip
// routine has to be stopped.
void SceneLoginLoader::BeginShowTip() {
    StopRoutineIfRunning(TipCoroutine);
    TipCoroutine = StartRoutine(TipFunc());
}

// Each flag selects one routine to stop. The labels keep their last text, so a caller that wants
// them gone has to hide them itself.
void SceneLoginLoader::StopAllShowCoroutine(bool loadingFlag, bool downloadingFlag, bool tipFlag) {
    if (loadingFlag) StopRoutineIfRunning(LoadingCoroutine);
    if (downloadingFlag) StopRoutineIfRunning(DownloadCoroutine);
    if (tipFlag) StopRoutineIfRunning(TipCoroutine);
}

}  // namespace host
