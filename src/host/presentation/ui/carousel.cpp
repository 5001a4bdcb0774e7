/*
 * Keeps a strip of cells sliding past a fixed view by moving the cells themselves, not their
 * parent. Drags and snaps both shift every cell through TweenToCorrect; a snap or index move only
 * stores its whole distance in m_CurrentPos, and OnUpdate plays it out frame by frame. An update
 * first recycles at most one cell to the other end, then moves, then derives the index from where
 * the header cell stands. Sibling order must match position order, because the boundary test, the
 * recycling and the nearest-cell search rely on it.
 */
#include "host/presentation/ui/carousel.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/screen_point.h"
#include "host/presentation/ui/callback_call.h"
#include "host/presentation/ui/rect_motion.h"

#include <cmath>
#include <limits>

namespace host {

namespace {

float Along(base::Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
base::Vector2 OnAxis(float value, int axis) {
    return axis == 0 ? base::Vector2{value, 0} : base::Vector2{0, value};
}
base::Vector2 LocalOf(const engine::RectTransform& rect) {
    return {LocalAlong(rect, 0), LocalAlong(rect, 1)};
}
void PlaceAt(engine::RectTransform& rect, base::Vector2 position) {
    SetLocalAlong(rect, 0, position.x);
    SetLocalAlong(rect, 1, position.y);
    rect.localPosition.z = 0;
    rect.PoseWritten();
}

}  // namespace

engine::RectTransform* Carousel::GetChild(engine::RectTransform* parent, std::int32_t index) {
    if (!parent || index < 0 || index >= parent->ChildCount()) return nullptr;
    return engine::ObjectCast<engine::RectTransform>(&parent->GetChild(index));
}

std::int32_t Carousel::CellCount() const {
    const auto* view = View();
    return view ? view->ChildCount() : 0;
}

float Carousel::Step() const {
    return Along(CellSize + Spacing, AxisIndex());
}

float Carousel::viewRectXMin() const {
    return WorldEdgesNow(engine::RectOf(Owner())).xMin;
}
float Carousel::viewRectXMax() const {
    return WorldEdgesNow(engine::RectOf(Owner())).xMax;
}
float Carousel::viewRectYMin() const {
    return WorldEdgesNow(engine::RectOf(Owner())).yMin;
}
float Carousel::viewRectYMax() const {
    return WorldEdgesNow(engine::RectOf(Owner())).yMax;
}

void Carousel::OnStart() {
    viewRectTran = engine::RectOf(Owner());
    header = Cell(0);
}

void Carousel::OnEnable() {
    resizeChildren();
}

void Carousel::resizeChildren() {
    const int axis = AxisIndex();
    for (int i = 0; i < CellCount(); ++i)
        if (auto* cell = Cell(i)) {
            PlaceAt(*cell, OnAxis(static_cast<float>(i) * Step(), axis));
            cell->SetSizeDelta(CellSize);
        }
    EndSnap();
}

void Carousel::EndSnap() {
    m_IsNormalizing = false;
    m_currentStep = 0;
    m_CurrentPos = {0, 0};
}

bool Carousel::ContentIsLongerThanRect() {
    const int axis = AxisIndex();
    // The last cell has no spacing after it: five cells of 90 with spacing 10 give 5 * 100 - 10 =
    // 490.
    const float length = Step() * static_cast<float>(CellCount()) - Along(Spacing, axis);
    const auto own = engine::RectOf(Owner()).GetRect();
    contentCheckCache = length > (axis == 0 ? own.width : own.height);
    return contentCheckCache;
}

bool Carousel::EnsureListCanAdjust() {
    return !m_Dragging && ContentIsLongerThanRect();
}

std::int32_t Carousel::GetBoundaryState() {
    auto* first = Cell(0);
    auto* last = Cell(CellCount() - 1);
    if (!first || !last) return 0;
    const auto view = WorldEdgesNow(engine::RectOf(Owner()));
    const auto head = WorldEdgesNow(*first), tail = WorldEdgesNow(*last);
    if (MoveAxis == Axis::Horizontal) {
        // A first cell flush with the view's edge already counts as a gap, so the last cell is
        // brought in front of it.
        if (head.xMin >= view.xMin) return -1;
        if (tail.xMax < view.xMax) return 1;
    } else {
        if (head.yMin >= view.yMin) return -1;
        if (tail.yMax < view.yMax) return 1;
    }
    return 0;
}

void Carousel::LoopCell(std::int32_t dir) {
    if (dir == 0) return;
    auto* first = Cell(0);
    auto* last = Cell(CellCount() - 1);
    if (!first || !last) return;
    const int axis = AxisIndex();
    const int other = 1 - axis;
    // The header lends its cross-axis position, so a recycled cell lines up with the strip.
    auto* reference = header.TryGet();
    const auto moved = dir > 0 ? first : last;
    // Worked out before the sibling order changes. With cells at 0 to 400 and a step of 100,
    // direction 1 puts the first at 500 and direction -1 puts the last at -100.
    auto position = dir > 0 ? LocalOf(*last) + OnAxis(Step(), axis) : LocalOf(*first) - OnAxis(Step(), axis);
    if (reference) (other == 0 ? position.x : position.y) = LocalAlong(*reference, other);
    if (dir > 0) {
        moved->SetAsLastSibling();
    } else {
        moved->SetAsFirstSibling();
    }
    PlaceAt(*moved, position);
}

base::Vector2 Carousel::CalcCorrectDeltaPos() {
    // Cells are in position order: the distance falls to the nearest and then rises.
    float best = std::numeric_limits<float>::max();
    base::Vector2 nearest{0, 0};
    for (int i = 0; i < CellCount(); ++i) {
        auto* cell = Cell(i);
        if (!cell) continue;
        const auto position = LocalOf(*cell);
        const float distance = std::fabs(position.x) + std::fabs(position.y);
        // With cells at -120, -20 and 80 the distances are 120, 20 and 80: the search stops at the
        // third and returns -20. On a tie the later cell wins.
        if (distance > best) break;
        nearest = position;
        best = distance;
    }
    return nearest;
}

base::Vector2 Carousel::CalcCorrectDeltaPos_2() {
    const auto offset = CalcCorrectDeltaPos();
    base::log::Error("{} carousel: nearest cell at ({}, {})", Owner().Name(), offset.x, offset.y);
    return offset;
}

void Carousel::TweenToCorrect(base::Vector2 delta) {
    for (int i = 0; i < CellCount(); ++i)
        if (auto* cell = Cell(i)) MoveLocalBy(*cell, delta);
}

base::Vector2 Carousel::CalculateOffset(base::Vector2 delta) const {
    return OnAxis(Along(delta, AxisIndex()), AxisIndex());
}

void Carousel::MoveToIndex(std::int32_t ind) {
    if (m_IsNormalizing || ind == m_index) return;
    m_IsNormalizing = true;
    m_currentStep = 0;
    // With a step of 100, going from index 1 to 3 at rest stores 200, and the cells then move by
    // -200. The index is not wrapped: CellCount() or -1 just means a step past an end.
    m_CurrentPos = CalcCorrectDeltaPos() + OnAxis(Step() * static_cast<float>(ind - m_index), AxisIndex());
}

void Carousel::AddChild(engine::RectTransform* t) {
    if (!t) return;
    // A cell added before the first frame still needs the view it goes into.
    if (!View()) viewRectTran = engine::RectOf(Owner());
    auto* last = Cell(CellCount() - 1);
    const bool hadCells = last != nullptr;
    // Read before the new cell joins, since afterwards the last cell would be the new one itself.
    const auto previous = hadCells ? LocalOf(*last) : base::Vector2{};
    t->SetParent(View(), false);
    t->SetAsLastSibling();
    if (hadCells) {
        PlaceAt(*t, previous + OnAxis(Step(), AxisIndex()));
    } else {
        PlaceAt(*t, {0, 0});
        header = t;
    }
}

// No bounds are tested here: false means there is no view or ScreenToLocal gave no point.
bool Carousel::PointerInView(const engine::PointerEventData& data, base::Vector2& local) const {
    const auto* view = View();
    if (!view) return false;
    const auto point = engine::ScreenToLocal(*view, data.position, data.pressRaycast.camera);
    if (!point) return false;
    local = *point;
    return true;
}

void Carousel::OnBeginDrag(engine::PointerEventData& data) {
    // Every pointer here is a finger or the primary button.
    if (!Drag || !contentCheckCache || !IsActiveAndEnabled()) return;
    base::Vector2 local;
    if (!PointerInView(data, local)) return;
    m_Dragging = true;
    m_PrePos = local;
}

void Carousel::OnDrag(engine::PointerEventData& data) {
    if (!Drag || !contentCheckCache || !IsActiveAndEnabled()) return;
    base::Vector2 local;
    if (!PointerInView(data, local)) return;
    EndSnap();
    TweenToCorrect(CalculateOffset(local - m_PrePos));
    m_PrePos = local;
}

void Carousel::OnEndDrag(engine::PointerEventData&) {
    // No enabled check here, unlike the other two handlers: an end that arrives while disabled
    // still clears m_Dragging, which would otherwise keep EnsureListCanAdjust false.
    if (!Drag || !contentCheckCache) return;
    m_Dragging = false;
    m_IsNormalizing = true;
    m_CurrentPos = CalcCorrectDeltaPos_2();
    m_currentStep = 0;
}

void Carousel::LayoutComplete() {
    throw base::NotImplementedError("Carousel.LayoutComplete");
}

void Carousel::GraphicUpdateComplete() {
    throw base::NotImplementedError("Carousel.GraphicUpdateComplete");
}

void Carousel::OnUpdate() {
    if (!ContentIsLongerThanRect()) return;
    LoopCell(GetBoundaryState());
    if (m_IsNormalizing && EnsureListCanAdjust()) {
        // Checked before stepping, so the frame after the last step only closes the snap. A
        // TweenStepCount of 0 ends it without moving.
        if (m_currentStep == TweenStepCount) {
            EndSnap();
            return;
        }
        ++m_currentStep;
        // m_CurrentPos stays fixed during the glide, so the steps are equal and recycled cells do
        // not alter them: an offset of 50 over 10 steps moves the cells by -5 a frame.
        TweenToCorrect(m_CurrentPos * (-1.0f / static_cast<float>(TweenStepCount)));
    }
    if (AutoLoop && !m_IsNormalizing && EnsureListCanAdjust()) {
        // Time adds up only in idle frames; a drag or snap pauses the count without resetting it.
        currTimeDelta += engine::Runtime::Current().DeltaTime();
        if (currTimeDelta > LoopSpace) {
            currTimeDelta = 0;
            MoveToIndex(m_index + LoopDir);
        }
    }
    ReportIndex();
}

void Carousel::ReportIndex() {
    auto* reference = header.TryGet();
    if (!reference) return;
    const int axis = AxisIndex();
    // One unit less than the step, so that a header resting exactly k steps away truncates to k.
    const float q = LocalAlong(*reference, axis) / (Along(CellSize + Spacing, axis) - 1);
    const auto c = static_cast<std::int32_t>(std::trunc(q));
    // The header stands at or before the origin, or beyond it once recycled. With five cells and a
    // step of 100, -200 / 99 truncates to -2 and gives index 2; 300 / 99 truncates to 3 and gives
    // 5 - 3 = 2 as well.
    const std::int32_t index = c <= 0 ? -c : CellCount() - c;
    m_index = index;
    const bool changed = index != m_preIndex;
    m_preIndex = index;
    // Last: the callback may destroy the carousel.
    if (changed) CallCopy(OnIndexChange, index);
}

}  // namespace host
