#pragma once

#include "base/delegate.h"
#include "base/enum_range.h"
#include "base/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>

namespace host {

/// An endless, snapping strip of equally sized cells: the direct children of its own rectangle,
/// laid out along one axis. Dragging moves every cell; a cell that leaves one end is moved to the
/// other, so the strip never runs out; when a drag ends, the cell nearest the view's origin glides
/// onto it. Snaps and moves take `TweenStepCount` equal steps, one a frame. The index of the cell
/// on the origin is told to `OnIndexChange` whenever it changes. A strip no longer than its view
/// does nothing.
class Carousel : public engine::Component,
                 public engine::InitializePotentialDragHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
public:
    REELHOST_OBJECT(Carousel, engine::Component)

    enum class Axis : std::int32_t { Horizontal, Vertical };
    using IndexCallback = base::Delegate<void(std::int32_t index)>;

    base::Vector2 CellSize;
    base::Vector2 Spacing;
    Axis MoveAxis = Axis::Horizontal;
    /// Frames per snap or move.
    std::int32_t TweenStepCount = 10;
    /// Advance by itself every `LoopSpace` seconds of idle time, by `LoopDir` cells.
    bool AutoLoop = false;
    float LoopSpace = 1;
    std::int32_t LoopDir = 1;
    bool Drag = true;
    IndexCallback OnIndexChange;

    std::int32_t CurrentIndex() const { return m_index; }
    std::int32_t CellCount() const;
    /// The own rectangle's world-space edges.
    float viewRectXMin() const;
    float viewRectXMax() const;
    float viewRectYMin() const;
    float viewRectYMax() const;
    bool IsDragging() const { return m_Dragging; }
    bool IsNormalizing() const { return m_IsNormalizing; }

    /// The child at the index as a rectangle; nullptr for no parent, no such child, or a child
    /// that is not a rectangle.
    static engine::RectTransform* GetChild(engine::RectTransform* parent, std::int32_t index);
    /// Lays the cells out from the origin, one step apart, at `CellSize`, and ends any snap.
    void resizeChildren();

    /// Appends a cell one step after the last (or at the origin as the first).
    virtual void AddChild(engine::RectTransform* t);
    /// Moves the strip so that the index becomes `ind`; ignored during a snap or move.
    virtual void MoveToIndex(std::int32_t ind);
    virtual void Rebuild() {}
    /// Not dragging, and longer than the view.
    virtual bool EnsureListCanAdjust();
    virtual bool ContentIsLongerThanRect();
    /// −1 when a gap opens before the first cell, 1 after the last, else 0.
    virtual std::int32_t GetBoundaryState();
    /// Moves the first cell after the last (1) or the last before the first (−1).
    virtual void LoopCell(std::int32_t dir);
    /// The nearest cell's offset from the origin.
    virtual base::Vector2 CalcCorrectDeltaPos();
    /// The same, written to the log.
    virtual base::Vector2 CalcCorrectDeltaPos_2();
    virtual void TweenToCorrect(base::Vector2 delta);
    base::Vector2 CalculateOffset(base::Vector2 delta) const;

    void OnInitializePotentialDrag(engine::PointerEventData&) override {}
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    /// The canvas element's completion calls: not supported here. Throw NotImplementedError.
    void LayoutComplete();
    void GraphicUpdateComplete();

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    engine::PhaseMask Phases() const override { return engine::Wants(engine::Phase::Update); }

    static auto Fields() {
        return std::tuple{base::Field{"CellSize", &Carousel::CellSize},
                          base::Field{"Spacing", &Carousel::Spacing},
                          base::Field{"MoveAxis", &Carousel::MoveAxis},
                          base::Field{"TweenStepCount", &Carousel::TweenStepCount},
                          base::Field{"AutoLoop", &Carousel::AutoLoop},
                          base::Field{"LoopSpace", &Carousel::LoopSpace},
                          base::Field{"LoopDir", &Carousel::LoopDir},
                          base::Field{"Drag", &Carousel::Drag}};
    }

private:
    int AxisIndex() const { return MoveAxis == Axis::Horizontal ? 0 : 1; }
    /// Cell size plus spacing along the moving axis.
    float Step() const;
    engine::RectTransform* View() const { return viewRectTran.TryGet(); }
    engine::RectTransform* Cell(int index) const { return GetChild(View(), index); }
    bool PointerInView(const engine::PointerEventData& data, base::Vector2& local) const;
    void EndSnap();
    void ReportIndex();

    bool m_Dragging = false;
    bool m_IsNormalizing = false;
    base::Vector2 m_CurrentPos;
    std::int32_t m_currentStep = 0;
    engine::Handle<engine::RectTransform> viewRectTran;
    base::Vector2 m_PrePos;
    std::int32_t m_index = 0;
    std::int32_t m_preIndex = 0;
    engine::Handle<engine::RectTransform> header;
    bool contentCheckCache = true;
    float currTimeDelta = 0;
};

}  // namespace host

template <>
struct base::EnumRange<host::Carousel::Axis> {
    static constexpr auto first = host::Carousel::Axis::Horizontal;
    static constexpr auto last = host::Carousel::Axis::Vertical;
};
