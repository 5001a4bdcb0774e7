#include "host/core/local_cmpt.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "host/core/event_manager.h"
#include "host/core/local_manager.h"

#include <fmt/core.h>

namespace host {
namespace {

/// The bus holds listener objects by shared pointer; this one forwards to a component that may
/// be gone by then.
class Forwarder final : public Custom::IEventListener {
public:
    explicit Forwarder(engine::Handle<LocalCmpt> target) : target(target) {}
    void OnEventTrigger(const Custom::Event& event) override {
        if (auto* component = target.TryGet()) component->OnEventTrigger(event);
    }

private:
    engine::Handle<LocalCmpt> target;
};

// Numbered placeholders ("{0}", "{1}") take the parameters in order.
std::string WithParams(std::string text, const std::vector<std::string>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        const auto mark = fmt::format("{{{}}}", i);
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + params[i].size()))
            text.replace(at, mark.size(), params[i]);
    }
    return text;
}

}  // namespace

void LocalCmpt::OnStart() {
    for (auto* component : Owner().Components()) {
        auto* label = engine::ObjectCast<engine::Label>(component);
        if (!label) continue;
        auto& slot = label->RichText() ? TMPTxt : Txt;
        if (!slot) slot = label;
    }
    listener = std::make_shared<Forwarder>(engine::Handle<LocalCmpt>(this));
    Custom::CSEventManager::Instance().AddListener(listener);
    RestoreDefaultText();
}

void LocalCmpt::OnDestroy() {
    if (listener) Custom::CSEventManager::Instance().RemoveListener(listener);
}

void LocalCmpt::RestoreDefaultText() {
    if (DefaultModule.empty()) DefaultModule = "Default";
    if (DefaultKey.empty()) DefaultKey = "LostText";
    SetText(DefaultModule, DefaultKey);
}

void LocalCmpt::SetText(const std::string& module, const std::string& key) {
    CurrentModule = module;
    CurrentKey = key;
    ReloadText();
}

int LocalCmpt::AuthoredSize(const engine::Handle<engine::Label>& label) {
    auto& remembered = label == TMPTxt ? authoredTmpSize : authoredTxtSize;
    if (remembered < 0) remembered = label->FontSize();
    return remembered;
}

void LocalCmpt::ReloadText() {
    // Each reload scales from the size the label was authored with, so the text keeps its size
    // however often the language changes.
    if (auto* label = TMPTxt.TryGet()) {
        label->SetFontSize(AuthoredSize(TMPTxt));
        auto text = LocalManager::GetText(CurrentModule, CurrentKey, label);
        if (!Params.empty()) text = WithParams(std::move(text), Params);
        LocalManager::SetTMPText(label, text);
    }
    if (auto* label = Txt.TryGet()) {
        label->SetFontSize(AuthoredSize(Txt));
        auto text = LocalManager::GetText(CurrentModule, CurrentKey, label);
        if (!Params.empty()) text = WithParams(std::move(text), Params);
        LocalManager::SetLegacyText(label, text);
    }
}

void LocalCmpt::OnEventTrigger(const Custom::Event& event) {
    if (event.EventID == Custom::EventBaseID::LOCAL_CHANGE_LANG) ReloadText();
}

}  // namespace host
