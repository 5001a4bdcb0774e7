#include "bindings/engine/engine_bindings.h"
#include "bindings/engine_type.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace bindings {
namespace {

using namespace engine;

struct Ui {};
struct InputStatics {};

template <class Event>
void AddListener(Event& event, typename Event::Listener listener) {
    event.AddListener(std::move(listener));
}
template <class Event>
void RemoveListener(Event& event, typename Event::Listener listener) {
    event.RemoveListener(listener);
}

std::shared_ptr<ClickEvent> OnClick(Button& button) {
    return button.onClick;
}
std::shared_ptr<BoolEvent> ToggleChanged(Toggle& toggle) {
    return toggle.onValueChanged;
}
std::shared_ptr<FloatEvent> SliderChanged(Slider& slider) {
    return slider.onValueChanged;
}
std::shared_ptr<UiEvent<base::Vector2>> ScrollChanged(ScrollRect& scroll) {
    return scroll.onValueChanged;
}
std::vector<Toggle*> ActiveToggles(ToggleGroup& group) {
    return group.ActiveToggles();
}

// Scroll views keep plain fields for their settings; a script's write is taken as it is.
template <auto Member>
auto ScrollGet(ScrollRect& scroll) {
    return scroll.*Member;
}
template <auto Member, class V>
void ScrollSet(ScrollRect& scroll, V value) {
    scroll.*Member = value;
}

std::vector<SceneObject*> Raycast(base::Vector2 screenPoint) {
    std::vector<SceneObject*> objects;
    for (const auto& hit : UiSystem::Instance().Raycast(screenPoint))
        if (auto* object = hit.object.TryGet()) objects.push_back(object);
    return objects;
}
void ForceRebuild(RectTransform& rect) {
    ForceRebuildLayout(rect);
}

std::int32_t TouchCount() {
    return Input::Current().TouchCount();
}
Touch GetTouch(std::int32_t index) {
    const auto& touches = Input::Current().Touches();
    if (index < 0 || index >= static_cast<std::int32_t>(touches.size()))
        throw base::ArgumentError("touch index outside the touches of this frame");
    return touches[static_cast<std::size_t>(index)];
}
base::Vector2 MousePosition() {
    return Input::Current().MousePosition();
}
bool MouseButton(std::int32_t button) {
    return button == 0 && Input::Current().FindTouch(0) != nullptr;
}
EventSystem* CurrentEventSystem() {
    return EventSystem::Current();
}

}  // namespace

void BindUiWidgets(lua::Namespace& engine) {
    host::RegisterEngineClass<Selectable>();
    host::RegisterEngineClass<Button>();
    host::RegisterEngineClass<Toggle>();
    host::RegisterEngineClass<ToggleGroup>();
    host::RegisterEngineClass<Slider>();
    host::RegisterEngineClass<ScrollRect>();
    host::RegisterEngineClass<EventSystem>();

    engine.Class<ClickEvent>("ClickEvent")
        .Method<&AddListener<ClickEvent>>("AddListener")
        .Method<&RemoveListener<ClickEvent>>("RemoveListener")
        .Method<&ClickEvent::RemoveAllListeners>("RemoveAllListeners")
        .Method<&ClickEvent::Invoke>("Invoke");
    engine.Class<BoolEvent>("BoolEvent")
        .Method<&AddListener<BoolEvent>>("AddListener")
        .Method<&RemoveListener<BoolEvent>>("RemoveListener")
        .Method<&BoolEvent::RemoveAllListeners>("RemoveAllListeners")
        .Method<&BoolEvent::Invoke>("Invoke");
    engine.Class<FloatEvent>("FloatEvent")
        .Method<&AddListener<FloatEvent>>("AddListener")
        .Method<&RemoveListener<FloatEvent>>("RemoveListener")
        .Method<&FloatEvent::RemoveAllListeners>("RemoveAllListeners")
        .Method<&FloatEvent::Invoke>("Invoke");
    engine.Class<UiEvent<base::Vector2>>("Vector2Event")
        .Method<&AddListener<UiEvent<base::Vector2>>>("AddListener")
        .Method<&RemoveListener<UiEvent<base::Vector2>>>("RemoveListener")
        .Method<&UiEvent<base::Vector2>::RemoveAllListeners>("RemoveAllListeners");
    engine.Class<Selectable, Component>("Selectable")
        .Property<&Selectable::Interactable, &Selectable::SetInteractable>("interactable")
        .Property<&Selectable::TargetGraphic, &Selectable::SetTargetGraphic>("targetGraphic")
        .Method<&Selectable::IsInteractable>("IsInteractable");
    engine.Class<Button, Selectable>("Button").Property<&OnClick>("onClick");
    engine.Class<ToggleGroup, Component>("ToggleGroup")
        .Field<&ToggleGroup::allowSwitchOff>("allowSwitchOff")
        .Method<&ToggleGroup::AnyTogglesOn>("AnyTogglesOn")
        .Method<&ActiveToggles>("ActiveToggles")
        .Method<&ToggleGroup::SetAllTogglesOff>("SetAllTogglesOff");
    engine.Class<Toggle, Selectable>("Toggle")
        .Property<&Toggle::IsOn, &Toggle::SetIsOn>("isOn")
        .Method<&Toggle::SetIsOnWithoutNotify>("SetIsOnWithoutNotify")
        .Property<&Toggle::Group, &Toggle::SetGroup>("group")
        .Property<&Toggle::CheckGraphic, &Toggle::SetCheckGraphic>("graphic")
        .Property<&ToggleChanged>("onValueChanged");
    engine.Class<Slider, Selectable>("Slider")
        .Property<&Slider::MinValue, &Slider::SetMinValue>("minValue")
        .Property<&Slider::MaxValue, &Slider::SetMaxValue>("maxValue")
        .Property<&Slider::WholeNumbers, &Slider::SetWholeNumbers>("wholeNumbers")
        .Property<&Slider::Value, &Slider::SetValue>("value")
        .Property<&Slider::NormalizedValue, &Slider::SetNormalizedValue>("normalizedValue")
        .Method<&Slider::SetValueWithoutNotify>("SetValueWithoutNotify")
        .Property<&Slider::FillRect, &Slider::SetFillRect>("fillRect")
        .Property<&Slider::HandleRect, &Slider::SetHandleRect>("handleRect")
        .Property<&SliderChanged>("onValueChanged");
    engine.Class<ScrollRect, Component>("ScrollRect")
        .Property<&ScrollRect::Content, &ScrollRect::SetContent>("content")
        .Property<&ScrollRect::Viewport, &ScrollRect::SetViewport>("viewport")
        .Property<&ScrollGet<&ScrollRect::horizontal>, &ScrollSet<&ScrollRect::horizontal, bool>>(
            "horizontal")
        .Property<&ScrollGet<&ScrollRect::vertical>, &ScrollSet<&ScrollRect::vertical, bool>>("vertical")
        .Property<&ScrollGet<&ScrollRect::elasticity>, &ScrollSet<&ScrollRect::elasticity, float>>(
            "elasticity")
        .Property<&ScrollGet<&ScrollRect::inertia>, &ScrollSet<&ScrollRect::inertia, bool>>("inertia")
        .Property<&ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition>("normalizedPosition")
        .Property<&ScrollRect::Velocity>("velocity")
        .Method<&ScrollRect::StopMovement>("StopMovement")
        .Property<&ScrollChanged>("onValueChanged");
    engine.Class<EventSystem, Component>("EventSystem")
        .StaticProperty<&CurrentEventSystem>("current")
        .Method<&EventSystem::IsPointerOverObject>("IsPointerOverObject");
    engine.Class<Ui>("UI").Static<&Raycast>("Raycast").Static<&ForceRebuild>("RebuildLayout");
    engine.Class<Touch>("Touch")
        .Field<&Touch::fingerId>("fingerId")
        .Field<&Touch::position>("position")
        .Field<&Touch::deltaPosition>("deltaPosition")
        .Field<&Touch::phase>("phase");
    engine.Class<InputStatics>("Input")
        .StaticProperty<&TouchCount>("touchCount")
        .Static<&GetTouch>("GetTouch")
        .StaticProperty<&MousePosition>("mousePosition")
        .Static<&MouseButton>("GetMouseButton");
}

}  // namespace bindings
