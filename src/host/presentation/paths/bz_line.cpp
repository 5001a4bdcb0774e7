/*
 * Flies an object along a sampled Bezier curve in a routine, one sample per fixed step, while
 * OnUpdate records where the target has been. A click goes through tryAgain to MoveToBeizer, which
 * checks the arguments and starts BeizerTween. That routine rewinds the target, replaces the line
 * renderer, pauses and then walks the samples. The trail in points1 is shared: OnUpdate fills it,
 * and the start and each flight clear it.
 */
#include "host/presentation/paths/bz_line.h"

#include "base/error.h"
#include "engine/app/runtime.h"
#include "engine/effects/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "host/presentation/paths/beizer_tool.h"

#include <algorithm>
#include <cmath>

namespace host {

void BzLine::OnStart() {
    const engine::Handle<BzLine> self(this);
    if (auto* button = _button.Get())
        button->onClick->AddListener([self] {
            if (self) self->tryAgain();
        });
    lineRenderer = &Owner().AddComponent<engine::LineRenderer>();
    points1.clear();
}

void BzLine::OnUpdate() {
    auto* flying = target.Get();
    if (!flying) return;
    points1.push_back(flying->Position());
    // Between the removal of the old line and the end of the pause there is none to draw on; the
    // trail is recorded all the same.
    if (auto* line = lineRenderer.TryGet()) line->SetPositions(points1);
}

void BzLine::tryAgain() {
    MoveToBeizer(target.target, points, line_time, nullptr, pos_type);
}

void BzLine::MoveToBeizer(engine::Handle<engine::Transform> transform, std::vector<base::Vector3> bzizerVec,
                          float time, base::Delegate<void()> complete, bool isWorld) {
    // Checked here so that a script hears of it, rather than a routine failing later.
    if (bzizerVec.empty()) throw base::ArgumentError("a flight needs at least one control point");
    // The flight takes 50 samples a second, so 5 seconds ask for 250. The bound keeps the later
    // cast to an integer in range and the count within what GetBeizerList_n accepts.
    if (!(std::isfinite(time) && time >= 0 && time * 50 <= static_cast<float>(BeizerTool::maxSamples)))
        throw base::ArgumentError("flight time out of range");
    StartRoutine(BeizerTween(transform, std::move(bzizerVec), time, std::move(complete), isWorld));
}

engine::Routine BzLine::BeizerTween(engine::Handle<engine::Transform> transform,
                                    std::vector<base::Vector3> bzizerVec, float time,
                                    base::Delegate<void()> complete, bool isWorld) {
    if (auto* flying = target.Get()) flying->SetPosition(points.empty() ? bzizerVec.front() : points.front());
    if (auto* line = lineRenderer.TryGet()) {
        line->SetPositionCount(0);
        engine::Runtime::Current().DestroyNow(line);
    }
    points1.clear();
    const engine::Seconds pause{0.1f};
    co_yield pause;

    auto& line = Owner().AddComponent<engine::LineRenderer>();
    line.SetStartWidth(1);
    line.SetEndWidth(1);
    lineRenderer = &line;
    // The cast drops the fraction: a time of 0.01 gives a count of 0, and so one sample, the first
    // control point.
    const auto samples = BeizerTool::GetBeizerList_n(bzizerVec, static_cast<std::int32_t>(time * 50));
    std::size_t index = 0;
    float elapsed = 0;
    stepsFlown = 0;
    // A time of 0 takes no step, and complete then runs straight after the pause.
    while (elapsed < time) {
        elapsed += engine::Runtime::Current().FixedDeltaTime();
        ++stepsFlown;
        if (transform) {
            if (isWorld)
                engine::TweenMove(*transform, samples[index], 0.01f);
            else
                engine::TweenLocalMove(*transform, samples[index], 0.01f);
        }
        // Stays on the last sample when there are more steps than samples. The list has at least
        // one point, so size() - 1 cannot wrap.
        index = std::min(index + 1, samples.size() - 1);
        const engine::FixedStep next;
        co_yield next;
    }
    complete.InvokeIfSet();
}

}  // namespace host
