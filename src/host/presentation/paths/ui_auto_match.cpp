/*
 * Runs a test screen that flies the start object to the end point along a line, a Bezier curve or
 * a Catmull-Rom spline, as flyType selects. A test click first resets: running tweens stop, the
 * object returns to the position recorded at creation and the drawn path is emptied. The chosen
 * handler then fills renderPosList and starts the motion, and OnClickTest passes the list to the
 * line renderer if there is one. Curve flights are kept in moveTweener and the spline flight in
 * moveSequence, so that the next reset can stop them.
 */
#include "host/presentation/paths/ui_auto_match.h"

#include "base/error.h"
#include "engine/device/platform.h"
#include "engine/effects/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "host/presentation/paths/path_flight.h"

namespace host {
namespace {

// A flight needs the objects the scene wires to it; one left unset or gone is the scene's fault.
engine::Transform& Required(const engine::ObjectRef<engine::Transform>& reference) {
    // Turning a missing object into an ArgumentError here lets the handlers use the result without
    // a test of their own.
    auto* transform = reference.Get();
    if (!transform) throw base::ArgumentError("the flight screen misses one of its objects");
    return *transform;
}

}  // namespace

void UIAutoMatch::OnCreate() {
    // The size is changed only when the transform is a RectTransform and a platform exists to give
    // the screen size.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
        rect && engine::Platform::Exists()) {
        const auto& profile = engine::Platform::Current().Profile();
        rect->SetSizeDelta(
            {static_cast<float>(profile.screenWidth), static_cast<float>(profile.screenHeight)});
    }
    // Recorded once, before any flight moves the object; resets and curve flights start from this
    // value.
    if (auto* start = startPoint.Get()) startPosition = start->Position();
    const engine::Handle<UIAutoMatch> self(this);
    if (auto* button = btnTest.Get())
        button->onClick->AddListener([self] {
            if (self) self->OnClickTest();
        });
    if (auto* button = btnReset.Get())
        button->onClick->AddListener([self] {
            if (self) self->OnClickReset();
        });
    lineRender = Owner().GetComponent<engine::LineRenderer>();
}

void UIAutoMatch::OnClickReset() {
    auto& tweens = engine::TweenSystem::Current();
    if (auto* start = startPoint.Get()) {
        // HandleLine keeps no handle to its tween, so that one is stopped through the object it
        // moves. This comes before the position is restored, or a running tween could move the
        // object away again.
        tweens.Kill(engine::TweenTarget::Of(*start));
        start->SetPosition(startPosition);
    }
    // The curve tween moves the object from a closure and is given no target, so it is stopped
    // through its own handle.
    moveTweener.Kill();
    moveTweener = {};
    moveSequence.Kill();
    moveSequence = {};
    if (lineRender) lineRender->SetPositionCount(0);
    renderPosList.clear();
}

void UIAutoMatch::OnClickTest() {
    // Without this, a second click during a flight would leave two flights moving the same object.
    OnClickReset();
    switch (flyType) {
        case FLYTYPE::LINE:
            HandleLine();
            break;
        case FLYTYPE::BEZIER1:
            HandleBezier1();
            break;
        case FLYTYPE::BEZIER2:
            HandleBezier2();
            break;
        case FLYTYPE::CATMULLROM:
            HandleCatMullRom();
            break;
    }
    // Not reached when a handler throws for a missing object; the line then stays empty, as the
    // reset left it.
    if (lineRender) lineRender->SetPositions(renderPosList);
}

void UIAutoMatch::HandleLine() {
    auto& start = Required(startPoint);
    // Read once, so moving the end object later does not change a straight flight under way.
    const auto end = Required(endPoint).Position();
    renderPosList = {start.Position(), end};
    engine::TweenMove(start, end, flyTime).SetEase(easeType);
}

void UIAutoMatch::HandleBezier1() {
    // The null pointer selects the quadratic curve. catMullRomLineCount is the sample count here
    // too, and one below 1 throws.
    renderPosList = PathFlight::BezierPath(startPosition, Required(bezierControl1).Position(), nullptr,
                                           Required(endPoint).Position(), catMullRomLineCount);
    // The object has just been reset, so this is where it really stands. front() is valid because
    // the path contains at least its start and end.
    renderPosList.front() = Required(startPoint).Position();
    const engine::Handle<UIAutoMatch> self(this);
    // The control and end are read at each step, so moving them bends the flight under way.
    moveTweener = engine::TweenSystem::Current()
                      .Float(0, 1, flyTime,
                             [self](float t) {
                                 // The component or a wired object may go while the tween runs;
                                 // such a step moves nothing.
                                 if (!self) return;
                                 auto* start = self->startPoint.Get();
                                 auto* control = self->bezierControl1.Get();
                                 auto* end = self->endPoint.Get();
                                 if (!start || !control || !end) return;
                                 // The easing acts on t, so it changes the pace along the curve
                                 // and not its shape. The function does not clamp, so a t outside
                                 // 0..1 would carry the object past the curve's ends.
                                 start->SetPosition(PathFlight::GetBezier1Func(
                                     self->startPosition, control->Position(), end->Position(), t));
                             })
                      .SetEase(easeType);
}

void UIAutoMatch::HandleBezier2() {
    // Held in a local because BezierPath takes it by address; the pointer is used only during that
    // call.
    const auto control2 = Required(bezierControl2).Position();
    renderPosList = PathFlight::BezierPath(startPosition, Required(bezierControl1).Position(), &control2,
                                           Required(endPoint).Position(), catMullRomLineCount);
    renderPosList.front() = Required(startPoint).Position();
    const engine::Handle<UIAutoMatch> self(this);
    moveTweener = engine::TweenSystem::Current()
                      .Float(0, 1, flyTime,
                             [self](float t) {
                                 if (!self) return;
                                 auto* start = self->startPoint.Get();
                                 auto* control1 = self->bezierControl1.Get();
                                 // This is the live object, not the position copied above: the
                                 // drawn path stays as it was at the click while the flight
                                 // follows a moved control.
                                 auto* control2 = self->bezierControl2.Get();
                                 auto* end = self->endPoint.Get();
                                 if (!start || !control1 || !control2 || !end) return;
                                 start->SetPosition(
                                     PathFlight::GetBezier2Func(self->startPosition, control1->Position(),
                                                                control2->Position(), end->Position(), t));
                             })
                      .SetEase(easeType);
}

void UIAutoMatch::HandleCatMullRom() {
    std::vector<base::Vector3> wayPoints;
    // An unset entry throws here, before any tween is made. An empty list is allowed and leaves a
    // single span from start to end.
    for (const auto& point : catmullRomPointList) wayPoints.push_back(Required(point).Position());
    auto& start = Required(startPoint);
    renderPosList = PathFlight::CatmullRomPath(startPosition, wayPoints, Required(endPoint).Position(),
                                               catMullRomLineCount);
    // Legs get equal time whatever their length: 11 points and a flyTime of 2 give 10 legs of 0.2
    // each. CatmullRomPath returns at least 4 points, so the divisor is never 0.
    const float leg = flyTime / static_cast<float>(renderPosList.size() - 1);
    auto sequence = engine::TweenSystem::Current().NewSequence();
    // Starts at 1 because the object already stands on the first point after the reset.
    for (std::size_t i = 1; i < renderPosList.size(); ++i)
        sequence.Append(engine::TweenMove(start, renderPosList[i], leg).SetEase(engine::Ease::Linear));
    // The legs are linear so that the object does not speed up and slow down at each point;
    // easeType shapes the sequence as a whole.
    moveSequence = sequence.SetEase(easeType);
}

}  // namespace host
