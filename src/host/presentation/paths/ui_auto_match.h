#pragma once

#include "base/fields.h"
#include "base/vector.h"
#include "engine/content/object_ref.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace engine {
class Button;
class LineRenderer;
class Transform;
}  // namespace engine

namespace host {

/// A test screen that flies a start object to an end object along a straight line, a
/// quadratic or cubic Bezier curve, or a Catmull-Rom spline through way points, and draws the
/// path with the line renderer of its own object. Its references are set in the scene.
class UIAutoMatch : public engine::Component {
public:
    REELHOST_OBJECT(UIAutoMatch, engine::Component)

    enum class FLYTYPE : std::int32_t { LINE = 0, BEZIER1 = 1, BEZIER2 = 2, CATMULLROM = 3 };

    base::Vector3 startPosition;
    engine::TweenHandle moveTweener;
    engine::SequenceHandle moveSequence;
    engine::ObjectRef<engine::Transform> startPoint, endPoint;
    engine::ObjectRef<engine::Button> btnTest, btnReset;
    engine::Handle<engine::LineRenderer> lineRender;
    std::vector<base::Vector3> renderPosList;
    engine::ObjectRef<engine::Transform> bezierControl1, bezierControl2;
    std::vector<engine::ObjectRef<engine::Transform>> catmullRomPointList;
    FLYTYPE flyType = FLYTYPE::LINE;
    engine::Ease easeType = engine::Ease::Linear;
    float flyTime = 1;
    std::int32_t catMullRomLineCount = 20;

    static auto Fields() {
        using S = UIAutoMatch;
        return std::tuple{base::Field{"startPoint", &S::startPoint},
                          base::Field{"endPoint", &S::endPoint},
                          base::Field{"btnTest", &S::btnTest},
                          base::Field{"btnReset", &S::btnReset},
                          base::Field{"bezierControl1", &S::bezierControl1},
                          base::Field{"bezierControl2", &S::bezierControl2},
                          base::Field{"catmullRomPointList", &S::catmullRomPointList},
                          base::Field{"flyType", &S::flyType},
                          base::Field{"easeType", &S::easeType},
                          base::Field{"flyTime", &S::flyTime},
                          base::Field{"catMullRomLineCount", &S::catMullRomLineCount}};
    }

    /// Fills the screen, remembers where the start object stands and wires the buttons.
    void OnCreate() override;

    void OnClickTest();
    /// Stops any flight and puts the start object back; the line empties.
    void OnClickReset();
    void HandleLine();
    void HandleBezier1();
    void HandleBezier2();
    void HandleCatMullRom();
};

}  // namespace host
