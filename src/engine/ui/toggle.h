#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

#include <vector>

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on; with `allowSwitchOff` false, clicking the one that is on
/// leaves it on.
class ToggleGroup : public Component {
public:
    REELHOST_OBJECT(ToggleGroup, Component)

    bool allowSwitchOff = false;

    /// The toggles that are on now.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

    static auto Fields() { return std::tuple{base::Field{"allowSwitchOff", &ToggleGroup::allowSwitchOff}}; }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnedOn(Toggle& toggle);
    std::vector<Handle<Toggle>> toggles;
};

/// An on/off switch: a click flips it, its graphic (the check mark) shows while it is on, and
/// listeners hear every change.
class Toggle : public Selectable, public PointerClickHandler {
public:
    REELHOST_OBJECT(Toggle, Selectable)

    bool IsOn() const { return isOn; }
    /// Sets the state and tells the listeners when it changed.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* value);
    Graphic* CheckGraphic() const { return graphic.Get(); }
    void SetCheckGraphic(Graphic* value);

    std::shared_ptr<BoolEvent> onValueChanged = BoolEvent::Make();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;

    static auto Fields() {
        return std::tuple_cat(Selectable::Fields(), std::tuple{base::Field{"isOn", &Toggle::isOn},
                                                               base::Field{"group", &Toggle::group},
                                                               base::Field{"graphic", &Toggle::graphic}});
    }

private:
    void Set(bool value, bool notify);
    void ShowState();

    bool isOn = true;
    ObjectRef<ToggleGroup> group;
    ObjectRef<Graphic> graphic;
};

}  // namespace engine
