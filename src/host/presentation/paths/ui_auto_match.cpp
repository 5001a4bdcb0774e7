#include "host/presentation/paths/ui_auto_match.h"

#include "engine/device/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "host/presentation/paths/path_flight.h"
#include "host/presentation/paths/path_line.h"

namespace host {

void UIAutoMatch::OnCreate() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
        rect && engine::Platform::Exists()) {
        const auto& profile = engine::Platform::Current().Profile();
        rect->SetSizeDelta(
            {static_cast<float>(profile.screenWidth), static_cast<float>(profile.screenHeight)});
    }
    if (startPoint) startPosition = startPoint->Position();
    const engine::Handle<UIAutoMatch> self(this);
    if (btnTest)
        btnTest->onClick->AddListener([self] {
            if (self) self->OnClickTest();
        });
    if (btnReset)
        btnReset->onClick->AddListener([self] {
            if (self) self->OnClickReset();
        });
    lineRender = Owner().GetComponent<PathLine>();
}

void UIAutoMatch::OnClickReset() {
    auto& tweens = engine::TweenSystem::Current();
    if (startPoint) {
        tweens.Kill(engine::TweenTarget::Of(*startPoint));
        startPoint->SetPosition(startPosition);
    }
    moveTweener.Kill();
    moveTweener = {};
    moveSequence.Kill();
    moveSequence = {};
    if (lineRender) lineRender->SetPositionCount(0);
    renderPosList.clear();
}

void UIAutoMatch::OnClickTest() {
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
    if (lineRender) lineRender->SetPositions(renderPosList);
}

void UIAutoMatch::HandleLine() {
    renderPosList = {startPoint->Position(), endPoint->Position()};
    engine::TweenMove(*startPoint, endPoint->Position(), flyTime).SetEase(easeType);
}

void UIAutoMatch::HandleBezier1() {
    renderPosList = PathFlight::BezierPath(startPosition, bezierControl1->Position(), nullptr,
                                           endPoint->Position(), catMullRomLineCount);
    renderPosList.front() = startPoint->Position();
    const engine::Handle<UIAutoMatch> self(this);
    // The control and end are read at each step, so moving them bends the flight under way.
    moveTweener = engine::TweenSystem::Current()
                      .Float(0, 1, flyTime,
                             [self](float t) {
                                 if (!self || !self->startPoint || !self->bezierControl1 || !self->endPoint)
                                     return;
                                 self->startPoint->SetPosition(PathFlight::GetBezier1Func(
                                     self->startPosition, self->bezierControl1->Position(),
                                     self->endPoint->Position(), t));
                             })
                      .SetEase(easeType);
}

void UIAutoMatch::HandleBezier2() {
    const auto control2 = bezierControl2->Position();
    renderPosList = PathFlight::BezierPath(startPosition, bezierControl1->Position(), &control2,
                                           endPoint->Position(), catMullRomLineCount);
    renderPosList.front() = startPoint->Position();
    const engine::Handle<UIAutoMatch> self(this);
    moveTweener = engine::TweenSystem::Current()
                      .Float(0, 1, flyTime,
                             [self](float t) {
                                 if (!self || !self->startPoint || !self->bezierControl1 ||
                                     !self->bezierControl2 || !self->endPoint)
                                     return;
                                 self->startPoint->SetPosition(PathFlight::GetBezier2Func(
                                     self->startPosition, self->bezierControl1->Position(),
                                     self->bezierControl2->Position(), self->endPoint->Position(), t));
                             })
                      .SetEase(easeType);
}

void UIAutoMatch::HandleCatMullRom() {
    std::vector<base::Vector3> wayPoints;
    for (const auto& point : catmullRomPointList) wayPoints.push_back(point->Position());
    renderPosList =
        PathFlight::CatmullRomPath(startPosition, wayPoints, endPoint->Position(), catMullRomLineCount);
    const float leg = flyTime / static_cast<float>(renderPosList.size() - 1);
    auto sequence = engine::TweenSystem::Current().NewSequence();
    for (std::size_t i = 1; i < renderPosList.size(); ++i)
        sequence.Append(engine::TweenMove(*startPoint, renderPosList[i], leg).SetEase(engine::Ease::Linear));
    moveSequence = sequence.SetEase(easeType);
}

}  // namespace host
