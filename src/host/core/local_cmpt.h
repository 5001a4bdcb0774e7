#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "host/core/event.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
}

namespace host {

/// Keeps the labels of its object localised, and refreshes them whenever the text tables are
/// reloaded (the language event).
class LocalCmpt : public engine::Component {
public:
    REELHOST_OBJECT(LocalCmpt, engine::Component)

    std::string DefaultModule;
    std::string DefaultKey;
    std::string CurrentModule;
    std::string CurrentKey;
    /// Values for the numbered placeholders, of any kind (texts, numbers, flags, script values).
    std::vector<std::any> Params;
    engine::Handle<engine::Label> TMPTxt;
    engine::Handle<engine::Label> Txt;

    void SetText(const std::string& module, const std::string& key);
    void SetParam(std::vector<std::any> params) { Params = std::move(params); }
    void ReloadText();
    void RestoreDefaultText();
    void OnEventTrigger(const Custom::Event& event);

    void OnStart() override;
    void OnDestroy() override;

    static constexpr auto Fields() {
        return std::tuple{base::Field{"DefaultModule", &LocalCmpt::DefaultModule},
                          base::Field{"DefaultKey", &LocalCmpt::DefaultKey}};
    }

private:
    int AuthoredSize(const engine::Handle<engine::Label>& label);
    std::shared_ptr<Custom::IEventListener> listener;
    int authoredTmpSize = -1;
    int authoredTxtSize = -1;
};

}  // namespace host
