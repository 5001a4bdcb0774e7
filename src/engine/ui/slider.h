#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum, shown by a fill rectangle that grows from one end
/// and a handle at the value; pressing or dragging puts the value under the pointer.
class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    REELHOST_OBJECT(Slider, Selectable)

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    float Value() const { return value; }
    /// Clamps (and rounds, for whole numbers) and tells the listeners when it changed.
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    /// The value as a fraction from minimum to maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    std::shared_ptr<FloatEvent> onValueChanged = FloatEvent::Make();

    void OnEnable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

    static auto Fields() {
        return std::tuple_cat(
            Selectable::Fields(),
            std::tuple{base::Field{"minValue", &Slider::minValue}, base::Field{"maxValue", &Slider::maxValue},
                       base::Field{"wholeNumbers", &Slider::wholeNumbers},
                       base::Field{"value", &Slider::value}, base::Field{"direction", &Slider::direction},
                       base::Field{"fillRect", &Slider::fillRect},
                       base::Field{"handleRect", &Slider::handleRect}});
    }

private:
    void Set(float newValue, bool notify);
    float Clamped(float raw) const;
    void ShowValue();
    void MoveTo(const PointerEventData& data);

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    SliderDirection direction = SliderDirection::LeftToRight;
    ObjectRef<RectTransform> fillRect;
    ObjectRef<RectTransform> handleRect;
};

}  // namespace engine
