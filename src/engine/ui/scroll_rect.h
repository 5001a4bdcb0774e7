#pragma once

#include "engine/content/object_ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

#include <optional>

namespace engine {

/// How content may leave the viewport: freely, springing back, or not at all.
enum class MovementType : std::uint8_t { Unrestricted, Elastic, Clamped };

/// A scroll view: dragging moves the content inside the viewport along the allowed axes. Past an
/// edge the elastic kind stretches and springs back; released content keeps its speed and slows
/// down (inertia). The content must be a child of the viewport (the scroll view's own rectangle
/// when none is set).
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    REELHOST_OBJECT(ScrollRect, Component)

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* rect) { content.Set(rect); }
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* rect) { viewport.Set(rect); }

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the content takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Speed kept after a second of coasting.
    float decelerationRate = 0.135f;

    /// Where the view is over the content, 0 to 1 on each axis: (0, 0) shows the bottom-left end.
    base::Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(base::Vector2 position);
    base::Vector2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {}; }

    std::shared_ptr<UiEvent<base::Vector2>> onValueChanged = UiEvent<base::Vector2>::Make();

    void OnCreate() override;
    void OnLateUpdate() override;
    PhaseMask Phases() const override { return Wants(Phase::LateUpdate); }
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    static auto Fields() {
        return std::tuple{base::Field{"content", &ScrollRect::content},
                          base::Field{"viewport", &ScrollRect::viewport},
                          base::Field{"horizontal", &ScrollRect::horizontal},
                          base::Field{"vertical", &ScrollRect::vertical},
                          base::Field{"movementType", &ScrollRect::movementType},
                          base::Field{"elasticity", &ScrollRect::elasticity},
                          base::Field{"inertia", &ScrollRect::inertia},
                          base::Field{"decelerationRate", &ScrollRect::decelerationRate}};
    }

private:
    struct Bounds {
        base::Vector2 min, max;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    /// How far the content must move to be back inside, per axis.
    base::Vector2 Overshoot(base::Vector2 contentDelta) const;
    void MoveContent(base::Vector2 anchoredPosition);
    std::optional<base::Vector2> PointerInViewport(const PointerEventData& data) const;

    ObjectRef<RectTransform> content;
    ObjectRef<RectTransform> viewport;
    bool dragging = false;
    base::Vector2 pointerStart, contentStart;
    base::Vector2 velocity;
    base::Vector2 previousPosition;
    base::Vector2 lastNormalized{-1, -1};
};

}  // namespace engine
