#include "host/core/ui_utils.h"

#include "base/error.h"
#include "engine/app/runtime.h"
#include "engine/content/instantiate.h"
#include "engine/render/material.h"
#include "engine/scene/object_table.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "host/core/local_manager.h"
#include "host/foundation/resource_manager.h"
#include "host/platform/vello_native_manager.h"

#include <fmt/core.h>
#include <cmath>

namespace host {
namespace {

constexpr std::string_view Popup1Name = "ShowPopup1";
constexpr std::string_view Popup2Name = "ShowPopup2";
constexpr std::string_view RestartName = "ShowPopupRestart";

/// Makes a system window from its built-in template, kept across scene loads and left inactive.
engine::SceneObject& MakeWindow(std::string_view templatePath) {
    auto* prefab = ResourceManager::GetResource<engine::SceneObject>(std::string(templatePath));
    if (!prefab)
        throw base::Error(fmt::format("the built-in template {} cannot be instantiated", templatePath));
    auto& instance = engine::Instantiate(*prefab);
    instance.KeepAcrossSceneLoads();
    instance.SetActive(false);
    return instance;
}

template <class T>
T* Node(engine::SceneObject& root, std::string_view path) {
    auto* found = root.GetTransform().Find(path);
    return found ? found->Owner().GetComponent<T>() : nullptr;
}

std::uint8_t ToByte(float channel) {
    // Clamped, then to nearest with ties to even, as 8-bit colour channels are written.
    const float clamped = std::fmin(1.0f, std::fmax(0.0f, channel));
    return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
}

base::Color Quantised(base::Color color) {
    const auto unit = [](float value) { return float(ToByte(value)) / 255.0f; };
    return {unit(color.r), unit(color.g), unit(color.b), unit(color.a)};
}

}  // namespace

UIUtils::UIUtils()
    : exceptionWindowPriorityMap{{"NetConnectPanel", 1},
                                 {std::string(Popup1Name), 2},
                                 {std::string(Popup2Name), 3},
                                 {std::string(RestartName), 3},
                                 {"ForcedHotfixPanel", 4}} {}

void UIUtils::InsertIntoExceptionWindowPriorityMap(const std::string& targetKey, std::int32_t targetValue) {
    if (!exceptionWindowPriorityMap.try_emplace(targetKey, targetValue).second)
        throw base::ArgumentError(fmt::format("the window {} has a priority already", targetKey));
}

bool UIUtils::OpenCurrentWindowFlag(const std::optional<std::string>& currentCheckUIName) const {
    if (!IsExceptionWindowShow()) return true;
    const auto priority = [&](const std::optional<std::string>& name) {
        const auto found = name ? exceptionWindowPriorityMap.find(*name) : exceptionWindowPriorityMap.end();
        if (found == exceptionWindowPriorityMap.end())
            throw base::ArgumentError(fmt::format("the window {} has no priority", name.value_or("(none)")));
        return found->second;
    };
    return priority(currentExceptionWindow) < priority(currentCheckUIName);
}

void UIUtils::SetCurrentExceptionWindow(const std::optional<std::string>& currentName, Action currentAction) {
    if (currentExceptionWindow == currentName) {
        currentExceptionWindow.reset();
        currentExceptionAction = nullptr;
    }
    if (currentExceptionAction) {
        currentExceptionWindow.reset();
        const auto hide = std::exchange(currentExceptionAction, nullptr);
        hide();
    }
    currentExceptionWindow = currentName;
    currentExceptionAction = std::move(currentAction);
}

void UIUtils::ShowPopup1(const std::string& titleTxt, const std::string& contentTxt, Action confirmAction) {
    if (!Popup1Object) {
        auto& popup = MakeWindow("Prefabs/Popup1Panel");
        Popup1Object = popup;
        PP1_TitleTxt = Node<engine::Label>(popup, "Canvas/UIRoot/PP1_TitleTxt");
        PP1_ContentTxt = Node<engine::Label>(popup, "Canvas/UIRoot/PP1_ContentTxt");
        PP1_ConfirmBtn = Node<engine::Button>(popup, "Canvas/UIRoot/PP1_ConfirmBtn");
        if (auto* button = PP1_ConfirmBtn.TryGet())
            button->onClick->AddListener([this] { OnPP1_ConfirmBtnClick(); });
    }
    if (!OpenCurrentWindowFlag(std::string(Popup1Name))) return;
    Popup1Object->SetActive(true);
    LocalManager::SetTMPText(PP1_TitleTxt.TryGet(), titleTxt);
    LocalManager::SetTMPText(PP1_ContentTxt.TryGet(), contentTxt);
    PP1_ConfirmAction = std::move(confirmAction);
    SetCurrentExceptionWindow(std::string(Popup1Name), [this] { HidePopup1(); });
}

void UIUtils::HidePopup1() {
    if (Popup1Object) Popup1Object->SetActive(false);
    SetCurrentExceptionWindow(std::nullopt, nullptr);
}

void UIUtils::OnPP1_ConfirmBtnClick() {
    HidePopup1();
    PP1_ConfirmAction.InvokeIfSet();
}

void UIUtils::Popup1TextScaleAdjust(const std::string& moduleName, const std::string& titleKey,
                                    const std::string& contentKey) {
    // Applies to the current size, so repeated calls compound; scripts may rely on that.
    const auto adjust = [&](const engine::Handle<engine::Label>& handle, const std::string& key) {
        const float scale = LocalManager::GetTextScale(moduleName, key);
        if (auto* label = handle.TryGet(); label && scale >= 0)
            label->SetFontSize(static_cast<int>(scale * static_cast<float>(label->FontSize())));
    };
    adjust(PP1_TitleTxt, titleKey);
    adjust(PP1_ContentTxt, contentKey);
}

void UIUtils::ShowPopup2(Action confirmAction, const std::string& popup2Name) {
    if (!Popup2Object) {
        auto& popup = MakeWindow("Prefabs/Popup2Panel");
        Popup2Object = popup;
        PP2_ConfirmBtn = Node<engine::Button>(popup, "Canvas/UIRoot/PP2_ConfirmBtn");
        if (auto* button = PP2_ConfirmBtn.TryGet())
            button->onClick->AddListener([this] { OnPP2_ConfirmBtnClick(); });
    }
    if (!popup2Name.empty()) Popup2Object->SetName(popup2Name);
    if (!OpenCurrentWindowFlag(std::string(Popup2Name))) return;
    Popup2Object->SetActive(true);
    PP2_ConfirmAction = std::move(confirmAction);
    SetCurrentExceptionWindow(std::string(Popup2Name), [this] { HidePopup2(); });
}

void UIUtils::HidePopup2() {
    if (Popup2Object) Popup2Object->SetActive(false);
    SetCurrentExceptionWindow(std::nullopt, nullptr);
}

void UIUtils::OnPP2_ConfirmBtnClick() {
    HidePopup2();
    PP2_ConfirmAction.InvokeIfSet();
}

void UIUtils::ShowPopupRestart(const std::string& titleTxt, const std::string& contentTxt) {
    if (!PopupRestartObject) {
        auto& popup = MakeWindow("Prefabs/PopupRestartPanel");
        PopupRestartObject = popup;
        PPRestart_TitleTxt = Node<engine::Label>(popup, "Canvas/UIRoot/PP1_TitleTxt");
        PPRestart_ContentTxt = Node<engine::Label>(popup, "Canvas/UIRoot/PP1_ContentTxt");
        PPRestart_ConfirmBtn = Node<engine::Button>(popup, "Canvas/UIRoot/PP1_ConfirmBtn");
        // Its confirm restarts the app; the popup stays.
        if (auto* confirm = PPRestart_ConfirmBtn.TryGet())
            confirm->onClick->AddListener([] { VelloNativeManager::RestartApp(); });
    }
    if (!OpenCurrentWindowFlag(std::string(RestartName))) return;
    PopupRestartObject->SetActive(true);
    LocalManager::SetTMPText(PPRestart_TitleTxt.TryGet(), titleTxt);
    LocalManager::SetTMPText(PPRestart_ContentTxt.TryGet(), contentTxt);
    SetCurrentExceptionWindow(std::string(RestartName), [this] { HidePopupRestart(); });
}

void UIUtils::HidePopupRestart() {
    if (PopupRestartObject) PopupRestartObject->SetActive(false);
    SetCurrentExceptionWindow(std::nullopt, nullptr);
}

void UIUtils::ShowWeakNet() {
    if (!WeakNetObject) {
        auto& overlay = MakeWindow("Prefabs/WeakNetPanel");
        WeakNetObject = overlay;
        if (auto* image = Node<engine::Image>(overlay, "Canvas/UIRoot/WNP_ContentImg")) {
            const engine::Handle<engine::Image> target(image);
            WeakNetTweenFade = engine::TweenSystem::Current()
                                   .ToAlpha([target] { return target ? target->GetColor() : base::Color{}; },
                                            [target](base::Color c) {
                                                if (auto* live = target.TryGet()) live->SetColor(c);
                                            },
                                            0.0f, 1.0f)
                                   .SetLoops(-1, engine::LoopType::Yoyo)
                                   .SetAutoKill(false)
                                   .Pause();
        }
    }
    WeakNetObject->SetActive(true);
    WeakNetTweenFade.Play();
}

void UIUtils::HideWeakNet() {
    WeakNetTweenFade.Pause();
    if (WeakNetObject) WeakNetObject->SetActive(false);
}

engine::Material* UIUtils::GrayMaterial() {
    return engine::ObjectTable::Create<engine::Material>("Custom/UIGray");
}
engine::Material* UIUtils::GrayAddColorMaterial() {
    return engine::ObjectTable::Create<engine::Material>("Custom/UIMaskGrayAddColor");
}
engine::Material* UIUtils::GrayInMaskMaterial() {
    return engine::ObjectTable::Create<engine::Material>("Custom/UIMaskGray");
}

void UIUtils::SetImageGray(engine::Image* image, bool isGray, bool isInMask, engine::Material* normal) {
    if (!image) return;
    if (isGray) {
        image->SetMaterial(isInMask ? GrayInMaskMaterial() : GrayMaterial());
    } else {
        image->SetMaterial(normal && engine::Handle<engine::Material>(normal) ? normal : nullptr);
    }
}

void UIUtils::SetButtonGray(engine::Button* button, bool isGray, bool isInMask, engine::Material* normal) {
    if (!button) return;
    SetImageGray(engine::ObjectCast<engine::Image>(button->TargetGraphic()), isGray, isInMask, normal);
}

void UIUtils::SetImageGrayAddColor(engine::Image* image, bool isGray) {
    if (image) image->SetMaterial(isGray ? GrayAddColorMaterial() : nullptr);
}

base::Color UIUtils::ColorToGray(base::Color color) {
    const float g = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return {g, g, g, color.a};
}

void UIUtils::SetLabelGray(engine::Label* label, bool isGray, bool richText) {
    auto& dict = richText ? TMPNormalColorDict : TextNormalColorDict;
    std::erase_if(dict, [](const auto& entry) { return !entry.second.first; });
    if (!label) return;
    const bool hasOutline = richText || label->OutlineDistance() > 0;
    auto found = dict.find(label->Id());
    if (isGray) {
        if (found == dict.end()) {
            const base::Color outline = !hasOutline ? base::Color{1, 1, 1, 1}
                                        : richText  ? Quantised(label->OutlineColor())
                                                    : label->OutlineColor();
            found = dict.emplace(label->Id(), std::pair{engine::Handle<engine::Label>(label),
                                                        FontNormalColor{label->GetColor(), outline}})
                        .first;
        }
        label->SetColor(ColorToGray(found->second.second.FaceColor));
        if (hasOutline) {
            const auto grey = ColorToGray(found->second.second.OutlineColor);
            label->SetOutlineColor(richText ? Quantised(grey) : grey);
        }
    } else if (found != dict.end()) {
        label->SetColor(found->second.second.FaceColor);
        if (hasOutline) label->SetOutlineColor(found->second.second.OutlineColor);
    }
}

void UIUtils::SetTextGray(engine::Label* text, bool isGray) {
    SetLabelGray(text, isGray, false);
}

void UIUtils::SetTMPGray(engine::Label* tmpText, bool isGray) {
    SetLabelGray(tmpText, isGray, true);
}

void UIUtils::UpdateTMPText(engine::Label* label, const std::string& newText, bool isWidth, bool isHeight) {
    textMeshPro = label;
    if (!label) return;
    label->SetText(newText);
    auto* rect = engine::ObjectCast<engine::RectTransform>(&label->GetTransform());
    if (!rect) return;
    float width = label->PreferredWidth();
    float height = label->PreferredHeight();
    if (isWidth) height = rect->GetRect().height;
    if (isHeight) width = rect->GetRect().width;
    rect->SetSizeDelta({width, height});
}

void UIUtils::Destroy() {
    auto& runtime = engine::Runtime::Current();
    for (auto* handle : {&Popup1Object, &PopupRestartObject, &Popup2Object, &WeakNetObject}) {
        if (auto* object = handle->TryGet()) runtime.Destroy(object);
        *handle = nullptr;
    }
    WeakNetTweenFade.Kill();
    Singleton::Destroy();
}

}  // namespace host
