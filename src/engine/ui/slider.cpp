/*
 * Holds a number between two bounds, shows it through the anchors of a fill and a handle, and lets
 * the pointer set it. MoveTo turns a pointer position into a fraction of the track, and
 * SetNormalizedValue turns that into a value. Set limits a new value, stores it, shows it and only
 * then tells the listeners.
 */
#include "engine/ui/slider.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/screen_point.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float newMin) {
    minValue = newMin;
    Set(value, true);
    ShowValue();
}

void Slider::SetMaxValue(float newMax) {
    maxValue = newMax;
    // Passing the old value through Set again fits it to the new range, and listeners hear of it
    // only if it changed.
    Set(value, true);
    // Needed even when the value stays: 5 in a range of 0 to 10 stands at 0.5, but at 0.25 once
    // the maximum is 20.
    ShowValue();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    Set(value, true);
    ShowValue();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect.Set(rect);
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect.Set(rect);
    ShowValue();
}

float Slider::Clamped(float raw) const {
    // std::clamp requires its low bound first, so the two are sorted; a range running from 10 down
    // to 0 works too.
    float result = std::clamp(raw, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) result = std::round(result);
    return result;
}

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0 : (value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::Set(float newValue, bool notify) {
    const float next = Clamped(newValue);
    // Also ends the recursion when a listener sets the same value again.
    if (next == value) return;
    value = next;
    ShowValue();
    if (notify) {
        const auto listeners = onValueChanged;
        listeners->Invoke(value);
    }
}

void Slider::ShowValue() {
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float t = NormalizedValue();
    // Changes only the coordinate along the slider; the anchor across it keeps its value.
    const auto along = [&](base::Vector2 v, float at) {
        (vertical ? v.y : v.x) = at;
        return v;
    };
    if (auto* fill = fillRect.Get()) {
        // At 0.3 the fill covers 0 to 0.3 of its parent, or 0.7 to 1 when reversed.
        fill->SetAnchorMin(along(fill->AnchorMin(), reversed ? 1 - t : 0));
        fill->SetAnchorMax(along(fill->AnchorMax(), reversed ? 1 : t));
    }
    if (auto* handle = handleRect.Get()) {
        const float at = reversed ? 1 - t : t;
        // Equal anchors pin the handle to one point of the track, so it moves without stretching
        // along it.
        handle->SetAnchorMin(along(handle->AnchorMin(), at));
        handle->SetAnchorMax(along(handle->AnchorMax(), at));
    }
}

void Slider::MoveTo(const PointerEventData& data) {
    // The handle travels over its parent's rectangle (the handle area), else the fill's, else ours.
    const RectTransform* track = &RectOf(Owner());
    if (auto* handle = handleRect.Get()) {
        if (auto* parent = ObjectCast<RectTransform>(handle->Parent())) track = parent;
    } else if (auto* fill = fillRect.Get()) {
        if (auto* parent = ObjectCast<RectTransform>(fill->Parent())) track = parent;
    }
    const auto local = ScreenToLocal(*track, data.position, data.pressRaycast.camera);
    if (!local) return;
    const auto rect = track->GetRect();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float span = vertical ? rect.height : rect.width;
    if (span <= 0) return;
    // The local origin is the pivot, so the rectangle's start is subtracted first. On a track 200
    // wide with a pivot of 0.5, x = 50 gives (50 + 100) / 200 = 0.75, or 0.25 when reversed.
    float t = vertical ? (local->y - rect.y) / span : (local->x - rect.x) / span;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly, so bringing the value into range here raises no event.
    value = Clamped(value);
    ShowValue();
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) MoveTo(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) MoveTo(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // A slider follows the finger at once, not after the drag threshold.
    data.useDragThreshold = false;
}

}  // namespace engine
