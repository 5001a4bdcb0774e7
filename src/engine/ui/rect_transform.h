#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/render/sprite.h"
#include "engine/scene/matrix.h"
#include "engine/scene/transform.h"

#include <array>
#include <tuple>

namespace engine {

class Graphic;

/// A transform that places its object inside the rectangle of its parent. The anchors are
/// fractions of the parent's rectangle (equal anchors pin a point, different ones stretch); the
/// size adds `sizeDelta` to the distance between the anchors; the pivot is the point of the
/// rectangle that `anchoredPosition` moves away from the anchors, and the origin of the local
/// space. The UI's draw pass lays the tree out top-down, and only where something changed.
///
/// Change the values, the local pose too, through the setters, not behind their back: the setters
/// tell the draw pass that there is work to do.
class RectTransform : public Transform {
public:
    REELHOST_OBJECT(RectTransform, Transform)

    base::Vector2 AnchorMin() const { return anchorMin; }
    base::Vector2 AnchorMax() const { return anchorMax; }
    base::Vector2 Pivot() const { return pivot; }
    base::Vector2 AnchoredPosition() const { return anchoredPosition; }
    base::Vector2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(base::Vector2 value);
    void SetAnchorMax(base::Vector2 value);
    void SetPivot(base::Vector2 value);
    void SetAnchoredPosition(base::Vector2 value);
    void SetSizeDelta(base::Vector2 value);

    /// The base's pose, through the UI: the draw pass sees the change. Writing the fields of the
    /// base directly needs `UiChanges::Bump()` after it.
    void SetLocalPosition(base::Vector3 value);
    void SetLocalRotation(base::Quaternion value);
    void SetLocalScale(base::Vector3 value);
    void PoseWritten() override;
    void SetWorldPosition(base::Vector3 value);

    /// The lower-left corner's offset from the lower-left anchor, and the upper-right's from the
    /// upper-right anchor, in the parent's units.
    base::Vector2 OffsetMin() const;
    base::Vector2 OffsetMax() const;
    void SetOffsetMin(base::Vector2 value);
    void SetOffsetMax(base::Vector2 value);
    /// Sets the size along one axis (0 x, 1 y) whatever the anchors, as layout code does.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle in the local space (relative to the pivot), from the parent's rectangle now.
    Rect GetRect() const;
    /// Where the pivot sits in the parent's local space, from the values now.
    base::Vector2 PositionInParent() const;
    /// The corners in world space as last laid out: bottom-left, top-left, top-right, bottom-right.
    std::array<base::Vector3, 4> GetWorldCorners() const;

    /// The parent's rectangle in its local space; a parent that is no RectTransform gives an
    /// empty rectangle at its origin.
    Rect ParentRect() const;

    /// Recomputes rectangle and local position from the parent's rectangle when an input changed
    /// since the last call. True when the rectangle or position moved. The draw pass calls it.
    bool Layout(const Rect& parentRect);
    /// The rectangle the last `Layout` computed.
    const Rect& LaidOutRect() const { return rect; }
    /// How many times a layout was actually computed; a steady screen adds none.
    static std::uint64_t LayoutCount() { return layoutCount; }

    /// The graphic drawn for this object, if any; graphics register here while enabled.
    Graphic* GetGraphic() const { return graphic; }

    void CopyFieldsTo(Component& target) const override;

    static auto Fields() {
        return std::tuple{base::Field{"anchorMin", &RectTransform::anchorMin},
                          base::Field{"anchorMax", &RectTransform::anchorMax},
                          base::Field{"pivot", &RectTransform::pivot},
                          base::Field{"anchoredPosition", &RectTransform::anchoredPosition},
                          base::Field{"sizeDelta", &RectTransform::sizeDelta}};
    }

private:
    friend class Graphic;
    struct Inputs {
        Rect parent;
        base::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    Inputs CurrentInputs(const Rect& parentRect) const;
    static Rect RectFor(const Inputs& in);
    static base::Vector2 PositionFor(const Inputs& in);

    base::Vector2 anchorMin{0.5f, 0.5f};
    base::Vector2 anchorMax{0.5f, 0.5f};
    base::Vector2 pivot{0.5f, 0.5f};
    base::Vector2 anchoredPosition;
    base::Vector2 sizeDelta{100, 100};

    Inputs laidOut;
    bool everLaidOut = false;
    base::Vector2 placed;  // the local position the last layout wrote
    Rect rect;
    Graphic* graphic = nullptr;
    static inline std::uint64_t layoutCount = 0;
};

/// The RectTransform of the object, made when it has a plain transform.
RectTransform& RectOf(SceneObject& object);

}  // namespace engine
