/*
 * Keeps an object's labels in step with the chosen language. OnStart finds the labels and puts a
 * Forwarder on the event bus; a language change then reaches OnEventTrigger, which calls
 * ReloadText. The last module and key are kept along with Params, so a reload can build the same
 * entry's text again.
 */
#include "host/core/local_cmpt.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "host/core/event_manager.h"
#include "host/core/local_manager.h"
#include "lua/reference.h"

#include <fmt/core.h>

#include <cstdint>

namespace host {
namespace {

/// The bus holds listener objects by shared pointer; this one forwards to a component that may
/// be gone by then.
class Forwarder final : public Custom::IEventListener {
public:
    explicit Forwarder(engine::Handle<LocalCmpt> target) : target(target) {}
    // The bus can hold this object longer than the component lives, for instance until an outer
    // dispatch ends, so the target is looked up on each event.
    void OnEventTrigger(const Custom::Event& event) override {
        if (auto* component = target.TryGet()) component->OnEventTrigger(event);
    }

private:
    engine::Handle<LocalCmpt> target;
};

// A script value's own text, as tostring gives it.
std::string ScriptText(const lua::Reference& value) {
    lua_State* L = value.State();
    if (!L) return {};
    // Push and luaL_tolstring each leave a value on the stack, so its height is restored at the
    // end. The characters belong to Lua and are copied out before that.
    const int top = lua_gettop(L);
    value.Push(L);
    std::size_t length = 0;
    const char* text = luaL_tolstring(L, -1, &length);
    std::string result(text ? text : "", text ? length : 0);
    lua_settop(L, top);
    return result;
}

// A placeholder's text: numbers without a needless ".0", flags as the tables' authors write them.
std::string ParamText(const std::any& value) {
    // The pointer form of any_cast matches only the exact stored type, so a value of a type not
    // listed here, such as a const char*, gives empty text.
    if (!value.has_value()) return {};
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "True" : "False";
    if (const auto* i = std::any_cast<std::int32_t>(&value)) return fmt::format("{}", *i);
    if (const auto* l = std::any_cast<std::int64_t>(&value)) return fmt::format("{}", *l);
    if (const auto* f = std::any_cast<float>(&value)) return fmt::format("{}", *f);
    if (const auto* d = std::any_cast<double>(&value)) return fmt::format("{}", *d);
    if (const auto* script = std::any_cast<lua::Reference>(&value)) return ScriptText(*script);
    return {};
}

// Numbered placeholders ("{0}", "{1}") take the parameters in order.
std::string WithParams(std::string text, const std::vector<std::any>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        // Doubled braces stand for single ones, so i = 0 gives "{0}"; "{0}/{1}" with 3 and 10
        // becomes "3/10".
        const auto mark = fmt::format("{{{}}}", i);
        const auto value = ParamText(params[i]);
        // The search resumes behind the inserted value, so a value containing its own mark cannot
        // loop forever.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace

void LocalCmpt::OnStart() {
    for (auto* component : Owner().Components()) {
        auto* label = engine::ObjectCast<engine::Label>(component);
        if (!label) continue;
        auto& slot = label->RichText() ? TMPTxt : Txt;
        // The first label of each kind wins, and a slot that is already filled is kept.
        if (!slot) slot = label;
    }
    listener = std::make_shared<Forwarder>(engine::Handle<LocalCmpt>(this));
    Custom::CSEventManager::Instance().AddListener(listener);
    RestoreDefaultText();
}

void LocalCmpt::OnDestroy() {
    // Entries are matched by pointer, so this must be the very object added in OnStart; it is null
    // if OnStart never ran.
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
    // Below 0 means not read yet. ReloadText asks for the size before it sets one, so the first
    // read sees the authored value: with 30 remembered, a label later left at 24 starts from 30
    // again.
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
