// The path-flight screens as a scene wires them: the scene's references reach the components,
// a click flies the start object, and the line renderers draw the path and the trail.
#include "engine/app/runtime.h"
#include "engine/content/template_reader.h"
#include "engine/effects/line_renderer.h"
#include "engine/render/gl_backend.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "host/core/component_types.h"
#include "host/presentation/paths/bz_line.h"
#include "host/presentation/paths/ui_auto_match.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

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

class PathFlightScene : public ::testing::Test {
protected:
    static constexpr std::int32_t width = 200, height = 120;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window = std::make_unique<engine::GlWindow>(
                engine::WindowOptions{.screenWidth = width, .screenHeight = height, .offscreen = true});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no offscreen OpenGL ES 3 context on this machine: " << e.what();
        }
        auto gl = std::make_unique<engine::GlBackend>(width, height);
        backend = gl.get();
        renderer = std::make_unique<engine::Renderer>(std::move(gl), width, height);
        engine::UiSystem::Install(runtime);
        runtime.AddFrameHook(engine::FrameStage::Drawing, [this] { renderer->Render(); });
        host::RegisterComponentTypes();
        engine::TemplateReader::ReadScene(kScene, "flight.scene", scene);
        Frames(2);
    }
    void TearDown() override {
        runtime.Shutdown();
        renderer.reset();
        window.reset();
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
    /// Red, green and blue at a pixel from the bottom-left of the last frame.
    std::array<int, 3> PixelAt(int x, int y) {
        std::int32_t w = 0, h = 0;
        const auto pixels = backend->ReadPixels(w, h);
        const auto at = (std::size_t(h - 1 - y) * std::size_t(w) + std::size_t(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    /// The pixel under a world point.
    std::array<int, 3> At(float x, float y) { return PixelAt(100 + int(x * 12), 60 + int(y * 12)); }

    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::Scene scene{"flight"};
    std::unique_ptr<engine::GlWindow> window;
    engine::GlBackend* backend = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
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
