// The path-flight screens as a scene wires them: the scene's references reach the components,
// a click flies the start object, and the line renderers draw the path and the trail.
#include "engine/app/runtime.h"
#include "engine/content/template_reader.h"
#include "engine/effects/line_renderer.h"
#include "engine/render/gl_fixture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "host/core/component_types.h"
#include "host/presentation/paths/bz_line.h"
#include "host/presentation/paths/ui_auto_match.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A 200 × 120 screen over a camera of half-height 5: 12 pixels a unit, the origin at (100, 60).
// The curve screen flies a cubic Bezier from (-6, -3) over (-3, 4) and (3, 4) to (6, -3); the
// trail screen flies its target along a quadratic curve across the bottom.
constexpr std::string_view kScene = R"({"objects": [
  {"name": "Main Camera", "components": [
    {"type": "Camera", "orthographicSize": 5, "backgroundColor": [0, 0, 0, 1]}]},
  {"name": "CurveScreen", "components": [
    {"type": "LineRenderer", "startColor": [1, 1, 0, 1], "endColor": [1, 1, 0, 1]},
    {"type": "UIAutoMatch", "startPoint": {"path": "Start"}, "endPoint": {"path": "End"},
     "btnTest": {"path": "Test"}, "btnReset": {"path": "Reset"},
     "bezierControl1": {"path": "Control1"}, "bezierControl2": {"path": "Control2"},
     "catmullRomPointList": [{"path": "Control1"}, {"path": "Control2"}],
     "flyType": 2, "flyTime": 1, "catMullRomLineCount": 30}],
   "children": [
    {"name": "Start", "position": [-6, -3, 0]}, {"name": "End", "position": [6, -3, 0]},
    {"name": "Control1", "position": [-3, 4, 0]}, {"name": "Control2", "position": [3, 4, 0]},
    {"name": "Test", "components": [{"type": "Button"}]},
    {"name": "Reset", "components": [{"type": "Button"}]}]},
  {"name": "TrailScreen", "components": [
    {"type": "BzLine", "target": {"path": "Flyer"}, "line_time": 1, "_button": {"path": "Go"},
     "points": [[-6, -4, 0], [0, -2, 0], [6, -4, 0]], "pos_type": true}],
   "children": [{"name": "Flyer"}, {"name": "Go", "components": [{"type": "Button"}]}]}
]})";

class PathFlightScene : public render_testing::GlTest {
protected:
    PathFlightScene() : GlTest(200, 120) {}

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        engine::UiSystem::Install(runtime);
        runtime.AddFrameHook(engine::FrameStage::Drawing, [this] { renderer->Render(); });
        host::RegisterComponentTypes();
        engine::TemplateReader::ReadScene(kScene, "flight.scene", scene);
        Frames(2);
    }
    void TearDown() override {
        runtime.Shutdown();
        GlTest::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(1.0 / 50);
            runtime.Step();
        }
    }
    template <class T>
    T& Find(const char* object) {
        return *engine::SceneObject::Find(object)->GetComponent<T>();
    }
    /// The pixel under a world point.
    std::array<int, 3> At(float x, float y) {
        const auto pixel = PixelAt(100 + int(x * 12), 60 + int(y * 12));
        return {pixel.r, pixel.g, pixel.b};
    }

    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::Scene scene{"flight"};
};

TEST_F(PathFlightScene, AClickFliesTheCurveAndTheLinesDrawPathAndTrail) {
    auto& curve = Find<host::UIAutoMatch>("CurveScreen");
    auto& path = Find<engine::LineRenderer>("CurveScreen");
    ASSERT_EQ(curve.lineRender.TryGet(), &path);
    Find<engine::Button>("Test").onClick->Invoke();
    Find<engine::Button>("Go").onClick->Invoke();
    EXPECT_EQ(path.PositionCount(), 32);  // start, 30 samples, end
    Frames(60);

    auto& start = engine::SceneObject::Find("Start")->GetTransform();
    EXPECT_NEAR(start.Position().x, 6, 1e-3);
    EXPECT_NEAR(start.Position().y, -3, 1e-3);
    auto& trail = Find<host::BzLine>("TrailScreen");
    EXPECT_GT(trail.points1.size(), 40u);
    EXPECT_NEAR(engine::SceneObject::Find("Flyer")->GetTransform().Position().x, 6, 0.3);

    // The curve passes its top at (0, 2.25); the trail its top at (0, -3). Both drawn, the
    // ground between them is not.
    const std::array<int, 3> yellow{255, 255, 0}, white{255, 255, 255}, black{0, 0, 0};
    EXPECT_EQ(At(0, 2.25f), yellow);
    EXPECT_EQ(At(-6, -3), yellow);
    EXPECT_EQ(At(0, -3), white);
    EXPECT_EQ(At(0, 0), black);

    Find<engine::Button>("Reset").onClick->Invoke();
    EXPECT_EQ(path.PositionCount(), 0);
    EXPECT_NEAR(start.Position().x, -6, 1e-3);
}

}  // namespace
