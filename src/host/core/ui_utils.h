#pragma once

#include "base/delegate.h"
#include "base/vector.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween_handle.h"
#include "host/foundation/singleton.h"

#include <map>
#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
class Label;
class Material;
class SceneObject;
}  // namespace engine

namespace host {

/// The windows the host itself puts on screen: a title-and-content popup, a network-error popup,
/// a restart popup, and the weak-network overlay. The three popups and the scripts' own panels
/// share one priority rule, so at most one system window shows and a more important one replaces
/// a less important one. Also the grey-out helpers for images, buttons and labels.
class UIUtils : public Singleton<UIUtils> {
public:
    using Action = base::Delegate<void()>;

    /// Normal colours of a label that was greyed.
    struct FontNormalColor {
        base::Color FaceColor;
        base::Color OutlineColor;
    };

    UIUtils();

    void InsertIntoExceptionWindowPriorityMap(const std::string& targetKey, std::int32_t targetValue);
    bool OpenCurrentWindowFlag(const std::optional<std::string>& currentCheckUIName) const;
    void SetCurrentExceptionWindow(const std::optional<std::string>& currentName, Action currentAction);
    bool IsExceptionWindowShow() const { return currentExceptionWindow && !currentExceptionWindow->empty(); }

    void ShowPopup1(const std::string& titleTxt, const std::string& contentTxt, Action confirmAction);
    void ShowPopup1(const std::string& titleTxt, const std::string& contentTxt) {
        ShowPopup1(titleTxt, contentTxt, nullptr);
    }
    void HidePopup1();
    void Popup1TextScaleAdjust(const std::string& moduleName, const std::string& titleKey,
                               const std::string& contentKey);
    void ShowPopup2(Action confirmAction, const std::string& popup2Name);
    void ShowPopup2() { ShowPopup2(nullptr, "ErrorNet"); }
    void HidePopup2();
    void ShowPopupRestart(const std::string& titleTxt, const std::string& contentTxt);
    void HidePopupRestart();
    void ShowWeakNet();
    void HideWeakNet();
    void ShowTopLoading(bool show) { show ? ShowWeakNet() : HideWeakNet(); }

    void SetImageGray(engine::Image* image, bool isGray, bool isInMask, engine::Material* normal);
    void SetButtonGray(engine::Button* button, bool isGray, bool isInMask, engine::Material* normal);
    void SetImageGrayAddColor(engine::Image* image, bool isGray);
    void SetTextGray(engine::Label* text, bool isGray);
    void SetTMPGray(engine::Label* tmpText, bool isGray);
    static base::Color ColorToGray(base::Color color);
    void UpdateTMPText(engine::Label* textMeshPro, const std::string& newText, bool isWidth, bool isHeight);

    /// New materials on each read, by shader name; nothing is cached.
    static engine::Material* GrayMaterial();
    static engine::Material* GrayAddColorMaterial();
    static engine::Material* GrayInMaskMaterial();

    void Destroy() override;

    std::optional<std::string> currentExceptionWindow;
    Action currentExceptionAction;
    std::map<std::string, std::int32_t> exceptionWindowPriorityMap;
    engine::Handle<engine::SceneObject> Popup1Object, PopupRestartObject, Popup2Object, WeakNetObject;
    engine::Handle<engine::Label> PP1_TitleTxt, PP1_ContentTxt, PPRestart_TitleTxt, PPRestart_ContentTxt;
    engine::Handle<engine::Button> PP1_ConfirmBtn, PPRestart_ConfirmBtn, PP2_ConfirmBtn;
    Action PP1_ConfirmAction, PP2_ConfirmAction;
    engine::TweenHandle WeakNetTweenFade;
    std::map<engine::ObjectId, std::pair<engine::Handle<engine::Label>, FontNormalColor>> TextNormalColorDict,
        TMPNormalColorDict;
    engine::Handle<engine::Label> textMeshPro;

private:
    void OnPP1_ConfirmBtnClick();
    void OnPP2_ConfirmBtnClick();
    void SetLabelGray(engine::Label* label, bool isGray, bool richText);
};

}  // namespace host
