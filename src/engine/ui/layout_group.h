#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/scene/component.h"

#include <tuple>

namespace engine {

class RectTransform;

/// Where children sit in the space a layout group leaves over.
enum class ChildAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static auto Fields() {
        return std::tuple{base::Field{"left", &Padding::left}, base::Field{"right", &Padding::right},
                          base::Field{"top", &Padding::top}, base::Field{"bottom", &Padding::bottom}};
    }
    friend bool operator==(const Padding&, const Padding&) = default;
};

/// Places the active children of its object in a row or a column, in sibling order, inside its
/// rectangle less the padding. With "control child size" a child gets its preferred size along
/// that axis (the sprite's or text's own size), stretched to share the free space when "force
/// expand" is on; otherwise it keeps the size it has. The draw pass arranges before it lays out
/// the children; the host's immediate calls arrange at once.
class LayoutGroup : public Component {
public:
    REELHOST_OBJECT(LayoutGroup, Component)

    Padding padding;
    float spacing = 0;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    /// Puts the children in place now; through setters, so only real moves count as changes.
    void Arrange();
    // The calls the host makes after changing children; each arranges at once.
    void SetLayoutHorizontal() { Arrange(); }
    void SetLayoutVertical() { Arrange(); }
    void CalculateLayoutInputHorizontal() { Arrange(); }
    void CalculateLayoutInputVertical() { Arrange(); }

    /// The size that holds every child at its preferred size, with padding and spacing.
    base::Vector2 PreferredSize();
    /// A child's preferred size: a nested group's, else its graphic's, else its current size.
    static base::Vector2 PreferredSizeOf(RectTransform& rect);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static auto Fields() {
        return std::tuple{base::Field{"padding", &LayoutGroup::padding},
                          base::Field{"spacing", &LayoutGroup::spacing},
                          base::Field{"childAlignment", &LayoutGroup::childAlignment},
                          base::Field{"childControlWidth", &LayoutGroup::childControlWidth},
                          base::Field{"childControlHeight", &LayoutGroup::childControlHeight},
                          base::Field{"childForceExpandWidth", &LayoutGroup::childForceExpandWidth},
                          base::Field{"childForceExpandHeight", &LayoutGroup::childForceExpandHeight}};
    }

protected:
    /// 0 lays out along x (a row), 1 along y (a column).
    virtual int MainAxis() const = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    REELHOST_OBJECT(HorizontalLayoutGroup, LayoutGroup)

protected:
    int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    REELHOST_OBJECT(VerticalLayoutGroup, LayoutGroup)

protected:
    int MainAxis() const override { return 1; }
};

/// Asks for the layout under `rect` to be brought up to date at once, as the host does before
/// reading sizes back.
void ForceRebuildLayout(RectTransform& rect);

}  // namespace engine
