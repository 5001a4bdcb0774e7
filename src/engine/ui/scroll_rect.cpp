/*
 * Scrolls a content rectangle inside a viewport. The start of a drag records where pointer and
 * content were, and each drag event places the content relative to that record. OnLateUpdate
 * springs or coasts released content, measures the speed while a drag goes on, and raises the
 * change event. Both paths use Overshoot to learn how far the content is past an edge, and both
 * write through MoveContent, which holds back the axes that may not scroll.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/screen_point.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The distance the content shows for a pull of `overStretch` past the edge: it gives way less
// and less, and never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    // A view without size would make the division below fail.
    if (viewSize <= 0) return 0;
    // A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43; the sign follows the
    // pull.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

float& At(base::Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const base::Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform& ScrollRect::Viewport() const {
    auto* set = viewport.Get();
    return set ? *set : RectOf(Owner());
}

void ScrollRect::OnCreate() {
    RectOf(Owner());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const auto rect = Viewport().GetRect();
    return {{rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    auto* rect = content.Get();
    if (!rect) return {};
    const auto r = rect->GetRect();
    // The result is in the space of the content's parent. It can be compared with ViewBounds only
    // because that parent is the viewport.
    const auto at = rect->PositionInParent();
    const auto scale = rect->localScale;
    return {{at.x + r.x * scale.x, at.y + r.y * scale.y},
            {at.x + (r.x + r.width) * scale.x, at.y + (r.y + r.height) * scale.y}};
}

base::Vector2 ScrollRect::Overshoot(base::Vector2 contentDelta) const {
    const auto view = ViewBounds();
    auto bounds = ContentBounds();
    // Shifting the bounds first lets a caller test a position before writing it.
    bounds.min = bounds.min + contentDelta;
    bounds.max = bounds.max + contentDelta;
    base::Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        // Content smaller than the view sits at its top (y) or left (x) edge.
        const float size = At(bounds.max, axis) - At(bounds.min, axis);
        const float viewSize = At(view.max, axis) - At(view.min, axis);
        float min = At(bounds.min, axis), max = At(bounds.max, axis);
        // Small content is treated as if it filled the view, so the edge checks below pull it to
        // one end. Content from 0 to 50 in a view from 0 to 200 gets min -150 on y; its max of 50
        // is then 150 short, and the move of 150 puts it at the top.
        if (size < viewSize) {
            if (axis == 0) {
                max = min + viewSize;
            } else {
                min = max - viewSize;
            }
        }
        if (min > At(view.min, axis)) {
            At(offset, axis) = At(view.min, axis) - min;
        } else if (max < At(view.max, axis)) {
            At(offset, axis) = At(view.max, axis) - max;
        }
    }
    return offset;
}

void ScrollRect::MoveContent(base::Vector2 anchoredPosition) {
    auto* rect = content.Get();
    if (!rect) return;
    auto target = rect->AnchoredPosition();
    if (horizontal) target.x = anchoredPosition.x;
    if (vertical) target.y = anchoredPosition.y;
    // Content at rest skips the setter, so it reports no change to the UI.
    if (target == rect->AnchoredPosition()) return;
    rect->SetAnchoredPosition(target);
}

std::optional<base::Vector2> ScrollRect::PointerInViewport(const PointerEventData& data) const {
    return ScreenToLocal(Viewport(), data.position, data.pressRaycast.camera);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Coasting content stops here, before any drag has begun.
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    auto* rect = content.Get();
    const auto pointer = PointerInViewport(data);
    // If the drag cannot start, `dragging` stays false and OnDrag ignores the events that follow.
    if (!rect || !pointer || !IsActiveAndEnabled()) return;
    dragging = true;
    pointerStart = *pointer;
    contentStart = rect->AnchoredPosition();
    previousPosition = contentStart;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    auto* rect = content.Get();
    const auto pointer = PointerInViewport(data);
    if (!dragging || !rect || !pointer) return;
    // Measured from the start of the drag, not from the previous event, so the rubber effect does
    // not pile up and the content returns to its place when the pointer does.
    auto position = contentStart + (*pointer - pointerStart);
    const auto offset = Overshoot(position - rect->AnchoredPosition());
    const auto view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (At(offset, axis) == 0) continue;
        if (movementType == MovementType::Clamped) {
            At(position, axis) += At(offset, axis);
        } else if (movementType == MovementType::Elastic) {
            const float viewSize = At(view.max, axis) - At(view.min, axis);
            // The offset alone would put the content exactly on the edge; taking off the rubber
            // part lets it show a little beyond. An offset of -50 in a view of 200 has a rubber
            // part of about -24, so the content ends 24 past the edge instead of 50.
            At(position, axis) += At(offset, axis) - RubberDelta(At(offset, axis), viewSize);
        }
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, and OnLateUpdate coasts on with it.
    dragging = false;
}

void ScrollRect::OnLateUpdate() {
    auto* rect = content.Get();
    if (!rect) return;
    const float dt = Runtime::Current().UnscaledDeltaTime();
    auto position = rect->AnchoredPosition();
    if (!dragging && dt > 0) {
        const auto offset = Overshoot({});
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = At(velocity, axis);
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                // Spring back: close the gap in about `elasticity` seconds, like a critically damped spring.
                const float step = 1 - std::exp(-dt * 4 / std::max(elasticity, 0.001f));
                // With an elasticity of 0.1 and a frame of 1/60 second, step is about 0.49, so
                // roughly half the gap closes in each frame.
                At(position, axis) += At(offset, axis) * step;
                // The exponential never quite arrives, so once less than half a unit would remain,
                // the rest is closed at once.
                if (std::fabs(At(offset, axis)) * (1 - step) < 0.5f)
                    At(position, axis) += At(offset, axis) * (1 - step);
                speed = 0;
            } else if (inertia && speed != 0) {
                // The power of dt makes the slowing independent of the frame rate: at a rate of
                // 0.135, a speed of 1000 is 135 after one second. Below 1 unit per second the
                // content stops.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        // Coasting may have carried the new position over an edge, so it is corrected before it is
        // written.
        if (movementType == MovementType::Clamped)
            position = position + Overshoot(position - rect->AnchoredPosition());
        MoveContent(position);
    }
    if (dragging && inertia && dt > 0) {
        const auto now = rect->AnchoredPosition();
        const auto frameVelocity = (now - previousPosition) / dt;
        // Each frame pulls the velocity only part of the way, about a sixth at 1/60 second, so one
        // uneven frame before the release does not decide the coasting speed. The limit of 1 keeps
        // long frames from overshooting the measured speed.
        const float blend = std::min(dt * 10, 1.0f);
        velocity = velocity + (frameVelocity - velocity) * blend;
    }
    previousPosition = rect->AnchoredPosition();
    const auto normalized = NormalizedPosition();
    // The stored value starts at (-1, -1), so the first update with content normally raises the
    // event even when nothing has moved.
    if (!(normalized == lastNormalized)) {
        lastNormalized = normalized;
        // This copy of the shared pointer keeps the event alive if a listener replaces
        // onValueChanged or destroys the scroll view during the call.
        const auto listeners = onValueChanged;
        listeners->Invoke(normalized);
    }
}

base::Vector2 ScrollRect::NormalizedPosition() const {
    const auto view = ViewBounds();
    const auto bounds = ContentBounds();
    base::Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden =
            (At(bounds.max, axis) - At(bounds.min, axis)) - (At(view.max, axis) - At(view.min, axis));
        // Content 500 long in a view of 200 hides 300; when its lower end lies 150 below the
        // view's, the result is 0.5. Content that fits gives 0, which also avoids a division by
        // zero.
        At(result, axis) = hidden <= 0 ? 0 : (At(view.min, axis) - At(bounds.min, axis)) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(base::Vector2 position) {
    auto* rect = content.Get();
    if (!rect) return;
    const auto view = ViewBounds();
    const auto bounds = ContentBounds();
    auto anchored = rect->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden =
            (At(bounds.max, axis) - At(bounds.min, axis)) - (At(view.max, axis) - At(view.min, axis));
        if (hidden <= 0) continue;
        // The inverse of NormalizedPosition: 0.5 with 300 hidden wants the content's lower end 150
        // below the view's. Only the difference from the present end is added, so the anchors need
        // not be known.
        const float wantedMin = At(view.min, axis) - At(position, axis) * hidden;
        At(anchored, axis) += wantedMin - At(bounds.min, axis);
    }
    // Written directly and not through MoveContent, so the horizontal and vertical switches do not
    // hold this back.
    rect->SetAnchoredPosition(anchored);
    velocity = {};
}

}  // namespace engine
