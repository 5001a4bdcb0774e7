#include "bindings/any_value.h"
#include "bindings/host/host_bindings.h"
#include "bindings/maybe_object.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "host/core/event.h"
#include "host/core/local_cmpt.h"
#include "host/core/local_manager.h"
#include "host/core/ui_utils.h"
#include "host/foundation/script_handles.h"

namespace bindings {
namespace {

using host::LocalManager;
using host::UIUtils;
using Action = UIUtils::Action;

std::shared_ptr<UIUtils> Instance() {
    return UIUtils::InstancePtr();
}
void Popup1With(UIUtils& u, const std::string& title, const std::string& content, Action confirm) {
    u.ShowPopup1(title, content, std::move(confirm));
}
void Popup1(UIUtils& u, const std::string& title, const std::string& content) {
    u.ShowPopup1(title, content);
}
// Without a name (nil or empty) the popup keeps the one it has.
void Popup2With(UIUtils& u, Action confirm, const std::optional<std::string>& name) {
    u.ShowPopup2(std::move(confirm), name.value_or(""));
}
void Popup2(UIUtils& u) {
    u.ShowPopup2();
}
void SetCurrent(UIUtils& u, const std::optional<std::string>& name, Action hide) {
    u.SetCurrentExceptionWindow(name, std::move(hide));
}
bool MayOpen(UIUtils& u, const std::optional<std::string>& name) {
    return u.OpenCurrentWindowFlag(name);
}
std::optional<std::string> Current(UIUtils& u) {
    return u.currentExceptionWindow;
}
base::Color ColorToGray(UIUtils&, const base::Color& color) {
    return UIUtils::ColorToGray(color);
}
void DestroyUtils(UIUtils& u) {
    u.Destroy();
}

// The material to restore is used only while it lives; a destroyed one restores the default.
void ImageGray(UIUtils& u, engine::Image* image, bool isGray, bool isInMask, Maybe<engine::Material> normal) {
    u.SetImageGray(image, isGray, isInMask, normal);
}
void ButtonGray(UIUtils& u, engine::Button* button, bool isGray, bool isInMask,
                Maybe<engine::Material> normal) {
    u.SetButtonGray(button, isGray, isInMask, normal);
}

// The label setters act only on a label that exists; a missing or destroyed one is left alone.
std::string TextWith(const std::string& module, const std::string& key, Maybe<engine::Label> label) {
    return LocalManager::GetText(module, key, label);
}
void LegacyText(Maybe<engine::Label> label, const std::string& text) {
    LocalManager::SetLegacyText(label, text);
}
void TmpText(Maybe<engine::Label> label, const std::string& text) {
    LocalManager::SetTMPText(label, text);
}
void TextOverflow(Maybe<engine::Label> label) {
    LocalManager::SetTextComponentOverflow(label);
}
void TmpOverflow(Maybe<engine::Label> label) {
    LocalManager::SetTMPComponentOverflow(label);
}
void LocalisedImage(Maybe<engine::Image> image, const std::string& module, const std::string& key,
                    bool nativeSize) {
    LocalManager::SetImage(image, module, key, nativeSize);
}
std::string TextIn(const std::string& module, const std::string& key, const std::string& lang) {
    return LocalManager::GetText(module, key, lang);
}
std::string Text(const std::string& module, const std::string& key) {
    return LocalManager::GetText(module, key);
}
// No parameters (nil) is an empty list: the text then shows its placeholders as they are.
void SetParam(host::LocalCmpt& component, std::optional<std::vector<std::any>> params) {
    component.SetParam(std::move(params).value_or(std::vector<std::any>{}));
}
engine::Label* RichLabel(host::LocalCmpt& component) {
    return component.TMPTxt.TryGet();
}
engine::Label* PlainLabel(host::LocalCmpt& component) {
    return component.Txt.TryGet();
}
void Trigger(host::LocalCmpt& component, const std::shared_ptr<host::Custom::Event>& event) {
    if (event) component.OnEventTrigger(*event);
}

}  // namespace

void BindPopups(lua::Namespace& host) {
    host.Class<UIUtils>("UIUtils")
        .StaticProperty<&Instance>("Instance")
        .Static<&Instance>("GetInstance")
        .Property<&Current>("currentExceptionWindow")
        .Method<&UIUtils::InsertIntoExceptionWindowPriorityMap>("InsertIntoExceptionWindowPriorityMap")
        .Method<&MayOpen>("OpenCurrentWindowFlag")
        .Method<&SetCurrent>("SetCurrentExceptionWindow")
        .Method<&UIUtils::IsExceptionWindowShow>("IsExceptionWindowShow")
        .Method<&Popup1With, &Popup1>("ShowPopup1")
        .Method<&UIUtils::HidePopup1>("HidePopup1")
        .Method<&UIUtils::Popup1TextScaleAdjust>("Popup1TextScaleAdjust")
        .Method<&Popup2With, &Popup2>("ShowPopup2")
        .Method<&UIUtils::HidePopup2>("HidePopup2")
        .Method<&UIUtils::ShowPopupRestart>("ShowPopupRestart")
        .Method<&UIUtils::HidePopupRestart>("HidePopupRestart")
        .Method<&UIUtils::ShowWeakNet>("ShowWeakNet")
        .Method<&UIUtils::HideWeakNet>("HideWeakNet")
        .Method<&UIUtils::ShowTopLoading>("ShowTopLoading")
        .Method<&ImageGray>("SetImageGray")
        .Method<&ButtonGray>("SetButtonGray")
        .Method<&UIUtils::SetImageGrayAddColor>("SetImageGrayAddColor")
        .Method<&UIUtils::SetTextGray>("SetTextGray")
        .Method<&UIUtils::SetTMPGray>("SetTMPGray")
        .Method<&ColorToGray>("ColorToGray")
        .Method<&UIUtils::UpdateTMPText>("UpdateTMPText")
        .Method<&DestroyUtils>("Destroy");

    host.Class<LocalManager>("LocalManager")
        .Static<&Text, &TextIn, &TextWith>("GetText")
        .Static<&LegacyText>("SetLegacyText")
        .Static<&TmpText>("SetTMPText")
        .Static<&LocalManager::GetLegacyFont>("GetLegacyFont")
        .Static<&LocalManager::GetTMPFont>("GetTMPFont")
        .Static<&LocalManager::GetDefaultFontLegacyAsset>("GetDefaultFontLegacyAsset")
        .Static<&LocalManager::GetDefaultTmpFontAsset>("GetDefaultTmpFontAsset")
        .Static<&TextOverflow>("SetTextComponentOverflow")
        .Static<&TmpOverflow>("SetTMPComponentOverflow")
        .Static<&LocalisedImage>("SetImage")
        .Static<&LocalManager::CreateGameObject>("CreateGameObject");

    host::RegisterEngineClass<host::LocalCmpt>();
    host.Class<host::LocalCmpt, engine::Component>("LocalCmpt")
        .Field<&host::LocalCmpt::DefaultModule>("DefaultModule")
        .Field<&host::LocalCmpt::DefaultKey>("DefaultKey")
        .Field<&host::LocalCmpt::CurrentModule>("CurrentModule")
        .Field<&host::LocalCmpt::CurrentKey>("CurrentKey")
        .Field<&host::LocalCmpt::Params>("Params")
        .Property<&RichLabel>("TMPTxt")
        .Property<&PlainLabel>("Txt")
        .Method<&host::LocalCmpt::SetText>("SetText")
        .Method<&SetParam>("SetParam")
        .Method<&host::LocalCmpt::ReloadText>("ReloadText")
        .Method<&host::LocalCmpt::RestoreDefaultText>("RestoreDefaultText")
        .Method<&Trigger>("OnEventTrigger");
}

}  // namespace bindings
