#pragma once

#include "engine/scene/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

#include <memory>

namespace host {

/// A selectable with an event list for each pointer event (click, down, enter, exit, up, begin
/// drag, drag, end drag) and one that fires on every frame while it is held. Events arrive only
/// while it is active and interactable: one made non-interactable while held ignores the release
/// and stays held, and its held event pauses until it is interactable again.
class UICustomButton : public engine::Selectable,
                       public engine::PointerClickHandler,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
public:
    REELHOST_OBJECT(UICustomButton, engine::Selectable)

    using Event = engine::ClickEvent;
    using EventPtr = std::shared_ptr<Event>;

    // The event lists, read and replaced whole.
    const EventPtr& GetOnClick() const { return m_OnClick; }
    void SetOnClick(EventPtr value) { m_OnClick = Valid(std::move(value)); }
    const EventPtr& GetOnDown() const { return m_OnDown; }
    void SetOnDown(EventPtr value) { m_OnDown = Valid(std::move(value)); }
    const EventPtr& GetOnEnter() const { return m_OnEnter; }
    void SetOnEnter(EventPtr value) { m_OnEnter = Valid(std::move(value)); }
    const EventPtr& GetOnExit() const { return m_OnExit; }
    void SetOnExit(EventPtr value) { m_OnExit = Valid(std::move(value)); }
    const EventPtr& GetOnUp() const { return m_OnUp; }
    void SetOnUp(EventPtr value) { m_OnUp = Valid(std::move(value)); }
    const EventPtr& GetOnPress() const { return m_OnPress; }
    void SetOnPress(EventPtr value) { m_OnPress = Valid(std::move(value)); }
    const EventPtr& GetOnBeginDrag() const { return m_OnBeginDrag; }
    void SetOnBeginDrag(EventPtr value) { m_OnBeginDrag = Valid(std::move(value)); }
    const EventPtr& GetOnDrag() const { return m_OnDrag; }
    void SetOnDrag(EventPtr value) { m_OnDrag = Valid(std::move(value)); }
    const EventPtr& GetOnEndDrag() const { return m_OnEndDrag; }
    void SetOnEndDrag(EventPtr value) { m_OnEndDrag = Valid(std::move(value)); }

    /// The last event that got through.
    const engine::PointerEventData& EventData() const { return m_EventData; }
    /// Between a down and an up that got through.
    bool IsPress() const { return isPress; }
    /// Active and interactable: whether events get through.
    bool IgnoreError() const { return IsInteractable(); }

    void OnStart() override;
    void OnUpdate() override;
    engine::PhaseMask Phases() const override { return Wants(engine::Phase::Update); }

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    // A list replaced by nothing becomes an empty one, so that invoking never meets a null.
    static EventPtr Valid(EventPtr value) { return value ? std::move(value) : Event::Make(); }
    /// The guard, then the data kept; false when the event does not get through.
    bool Accept(const engine::PointerEventData& data);
    static void Fire(const EventPtr& event);

    engine::PointerEventData m_EventData;
    EventPtr m_OnClick = Event::Make(), m_OnDown = Event::Make(), m_OnEnter = Event::Make(),
             m_OnExit = Event::Make(), m_OnUp = Event::Make(), m_OnPress = Event::Make(),
             m_OnBeginDrag = Event::Make(), m_OnDrag = Event::Make(), m_OnEndDrag = Event::Make();
    bool isPress = false;
    engine::Handle<engine::Selectable> buttonSelectable;
};

}  // namespace host
