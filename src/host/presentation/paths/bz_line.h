#pragma once

#include "base/delegate.h"
#include "base/fields.h"
#include "base/vector.h"
#include "engine/content/object_ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <tuple>
#include <vector>

namespace engine {
class Button;
class LineRenderer;
class Transform;
}  // namespace engine

namespace host {

/// A test screen that flies `target` along an n-point Bezier curve through `points` in fixed
/// steps, and draws the trail the target leaves with a line renderer of its own object.
class BzLine : public engine::Component {
public:
    REELHOST_OBJECT(BzLine, engine::Component)

    engine::ObjectRef<engine::Transform> target;
    float line_time = 5;
    engine::ObjectRef<engine::Button> _button;
    engine::Handle<engine::LineRenderer> lineRenderer;
    std::vector<base::Vector3> points;
    std::vector<base::Vector3> points1;  // the trail
    bool pos_type = true;                // world coordinates; local ones when false

    static auto Fields() {
        return std::tuple{base::Field{"target", &BzLine::target},
                          base::Field{"line_time", &BzLine::line_time},
                          base::Field{"_button", &BzLine::_button}, base::Field{"points", &BzLine::points},
                          base::Field{"pos_type", &BzLine::pos_type}};
    }

    void OnStart() override;
    /// Appends the target's position to the trail, and shows the trail while the line exists.
    void OnUpdate() override;
    engine::PhaseMask Phases() const override { return Wants(engine::Phase::Update); }

    void tryAgain();
    void MoveToBeizer(engine::Handle<engine::Transform> transform, std::vector<base::Vector3> bzizerVec,
                      float time, base::Delegate<void()> complete, bool isWorld);

    /// How many fixed steps the last flight took; for tests and the screen's readout.
    int StepsFlown() const { return stepsFlown; }

private:
    engine::Routine BeizerTween(engine::Handle<engine::Transform> transform,
                                std::vector<base::Vector3> bzizerVec, float time,
                                base::Delegate<void()> complete, bool isWorld);
    int stepsFlown = 0;
};

}  // namespace host
