#pragma once

#include "base/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

#include <cstdint>
#include <vector>

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace host {

class PathLine;

/// A test screen that flies a start object to an end object along a straight line, a
/// quadratic or cubic Bezier curve, or a Catmull-Rom spline through way points, and keeps the
/// path in the line of its own object. Its references are set in the scene before it is created.
class UIAutoMatch : public engine::Component {
public:
    REELHOST_OBJECT(UIAutoMatch, engine::Component)

    enum class FLYTYPE : std::int32_t { LINE = 0, BEZIER1 = 1, BEZIER2 = 2, CATMULLROM = 3 };

    base::Vector3 startPosition;
    engine::TweenHandle moveTweener;
    engine::SequenceHandle moveSequence;
    engine::Handle<engine::Transform> startPoint, endPoint;
    engine::Handle<engine::Button> btnTest, btnReset;
    engine::Handle<PathLine> lineRender;
    std::vector<base::Vector3> renderPosList;
    engine::Handle<engine::Transform> bezierControl1, bezierControl2;
    std::vector<engine::Handle<engine::Transform>> catmullRomPointList;
    FLYTYPE flyType = FLYTYPE::LINE;
    engine::Ease easeType = engine::Ease::Linear;
    float flyTime = 1;
    std::int32_t catMullRomLineCount = 20;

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
