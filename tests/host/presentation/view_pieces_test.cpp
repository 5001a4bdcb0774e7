// The tutorial mask, screen fitting, the cut-off sliced image, the scan-line sweep and the
// template settings.
#include "widget_fixture.h"

#include "base/record_json.h"
#include "engine/effects/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/object_table.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "host/presentation/ui/guide_mask_raycast.h"
#include "host/presentation/ui/scale_line_image.h"
#include "host/presentation/ui/slider_image.h"
#include "host/presentation/ui/template_settings.h"
#include "host/presentation/ui/ui_match_control.h"

#include <algorithm>
#include <set>

using widget_testing::WidgetFixture;

namespace {

using Pieces = WidgetFixture;

// Returns the name of the frontmost object under a screen point, or "none" when nothing is hit or
// the hit object no longer exists. Comparing names keeps a failed check readable.
std::string TopHit(base::Vector2 at) {
    const auto hits = engine::UiSystem::Instance().Raycast(at);
    auto* object = hits.empty() ? nullptr : hits.front().object.TryGet();
    return object ? object->Name() : "none";
}

}  // namespace

// Guards against holes that block, a border that blocks, and a destroyed target that keeps
// its hole or breaks the hit test.
TEST_F(Pieces, TheMaskLetsTouchesThroughItsHolesOnly) {
    // Rectangles are placed from the middle of an 800 by 600 screen, while touches are given in
    // screen points: the hole at (-200, 0) is centred on (200, 300).
    auto& canvas = NewCanvas();
    NewImage(canvas, "Below", {0, 0}, {800, 600});
    auto& maskImage = NewImage(canvas, "Mask", {0, 0}, {800, 600});
    auto& mask = maskImage.Owner().AddComponent<host::GuideMaskRaycast>();
    auto& hole = NewRect(canvas, "Hole", {-200, 0}, {100, 100});
    // The rectangles need a frame of layout before a hit test can find them.
    Frame();
    EXPECT_EQ(TopHit({400, 300}), "Mask") << "no holes: the mask takes every touch";

    mask.PushTarget(&hole.Owner());
    // A target pushed twice is kept once, but circles are not compared, so both copies stay.
    mask.PushTarget(&hole.Owner());
    mask.PushCircleInfo({600, 300, 50, 0});
    mask.PushCircleInfo({600, 300, 50, 0});
    EXPECT_EQ(mask.Targets().size(), 1u);
    EXPECT_EQ(mask.Circles().size(), 2u);
    // The square hole spans 150 to 250 across and 250 to 350 up, so (240, 340) passes and (260,
    // 300) does not. The circle has radius 50 around (600, 300): a touch at 650 lies exactly on
    // its edge and still passes, and 651 is blocked.
    const std::pair<base::Vector2, const char*> cases[] = {
        {{200, 300}, "Below"}, {{240, 340}, "Below"}, {{260, 300}, "Mask"},
        {{650, 300}, "Below"}, {{651, 300}, "Mask"},  {{400, 300}, "Mask"},
    };
    for (const auto& [at, expected] : cases) EXPECT_EQ(TopHit(at), expected) << at.x << ", " << at.y;

    runtime.DestroyNow(&hole.Owner());
    Frame();
    // The place of the destroyed target blocks again, while the circle, which depends on no
    // object, stays open.
    EXPECT_EQ(TopHit({200, 300}), "Mask");
    EXPECT_TRUE(mask.Targets().empty()) << "the destroyed target was dropped";
    EXPECT_EQ(TopHit({600, 300}), "Below");
}

namespace {

// One screen size with the scale and shifts it should give. Shifts are added to anchored
// positions, so a positive one moves an element up or to the right.
struct Fitted {
    base::Vector2 screen;
    float scale, top, bottom, left, right;
};

}  // namespace

// Guards against a wrong scale rule or shifts, and against one odd view stopping the others.
TEST_F(Pieces, FittingScalesTheRootAndPushesAnchoredElementsOut) {
    // The layout is designed for 1080 by 1920. At 1080 by 2340 the 420 extra units of height are
    // split into 210 up and 210 down; at 1440 by 1920 the 360 extra units of width become 180 to
    // each side. At 1160 by 2000 the root grows by 1160 / 1080, the screen is then 2000 / 1.0741 =
    // 1862.07 root units high, and the missing 57.93 pull both edges in by 28.97.
    const Fitted cases[] = {
        {{1080, 2340}, 1, 210, -210, 0, 0},
        {{1440, 1920}, 1, 0, 0, -180, 180},
        {{1160, 2000}, 1160.0f / 1080, -28.97f, 28.97f, 0, 0},  // 0.58 lies within the width rule's band
    };
    for (const auto& c : cases) {
        renderer.SetScreenSize(static_cast<std::int32_t>(c.screen.x), static_cast<std::int32_t>(c.screen.y));
        // The control is handed no references, just the holder it sits on, so this tree has to
        // have the names and nesting that it looks for.
        auto* holder = engine::SceneObject::Create("UI");
        auto& camera = NewRect(holder->GetTransform(), "UICamera", {0, 0}, {0, 0});
        camera.Owner().AddComponent<engine::CameraComponent>();
        auto& canvasRect = NewRect(camera, "UICanvas", {0, 0}, {0, 0});
        canvasRect.Owner().AddComponent<engine::Canvas>();
        auto& root = NewRect(canvasRect, "UIRoot", {0, 0}, {1080, 1920});
        NewRect(root, "Plain", {0, 0}, {10, 10});  // no SafeArea: skipped
        auto& view = NewRect(root, "View", {0, 0}, {1080, 1920});
        auto& safe = NewRect(view, "SafeArea", {0, 0}, {1080, 1920});
        auto& top = NewRect(NewRect(safe, "Top", {0, 0}, {0, 0}), "Bar", {0, 900}, {10, 10});
        // A group on a corner takes both shifts: on the 1440 wide screen the button moves from 500
        // to 680 across and stays at -900.
        auto& corner = NewRect(NewRect(safe, "BottomRight", {0, 0}, {0, 0}), "Button", {500, -900}, {10, 10});
        auto& control = holder->AddComponent<host::UIMatchControl>();
        // Started by hand, so the fitting is measured without running a frame.
        control.OnStart();

        EXPECT_NEAR(control.ScaleFactor, c.scale, 1e-4);
        EXPECT_NEAR(root.localScale.x, c.scale, 1e-4);
        EXPECT_NEAR(control.TopDelta, c.top, 0.01);
        EXPECT_NEAR(control.BottomDelta, c.bottom, 0.01);
        EXPECT_NEAR(control.LeftDelta, c.left, 0.01);
        EXPECT_NEAR(control.RightDelta, c.right, 0.01);
        EXPECT_NEAR(top.AnchoredPosition().y, 900 + c.top, 0.01);
        EXPECT_NEAR(corner.AnchoredPosition().x, 500 + c.right, 0.01);
        EXPECT_NEAR(corner.AnchoredPosition().y, -900 + c.bottom, 0.01);
        // Removed at once, so that the next size does not meet a second tree with the same names.
        runtime.DestroyNow(holder);
    }
}

namespace {

// The sprite is 60 wide with borders of 30 on the left and right, so its caps meet in the middle
// and a bar narrower than 60 has no room for both.
struct Sliced : WidgetFixture {
    engine::Texture2D* texture = engine::Create<engine::Texture2D>("bar", 60, 20);
    engine::Sprite* sprite =
        engine::Create<engine::Sprite>("bar", *texture, engine::Rect{0, 0, 60, 20}, base::Vector2{0.5f, 0.5f},
                                       100.0f, engine::Border{30, 0, 30, 0});

    // Draws the sprite at the given width with image class T and returns the distinct x positions
    // of its mesh, which are the vertical cut lines. The u coordinates are added to the optional
    // second set, which is not emptied first.
    template <class T>
    std::set<float> LinesFor(float width, std::set<float>* us = nullptr) {
        auto& image = NewRect(NewCanvas(), "Bar", {0, 0}, {width, 20}).Owner().AddComponent<T>();
        image.SetSprite(sprite);
        image.SetImageType(engine::ImageType::Sliced);
        Frame();
        std::set<float> xs;
        for (const auto& vertex : image.GetMesh().Vertices()) {
            xs.insert(vertex.position.x);
            if (us) us->insert(vertex.uv.x);
        }
        return xs;
    }
};

}  // namespace

// Guards against caps squeezed instead of cut, and against a change in how large bars draw.
TEST_F(Sliced, ABarBelowItsBordersKeepsItsLeftCapAndCutsTheRight) {
    std::set<float> us;
    // A bar of 40 runs from -20 to 20. The left cap keeps its 30 units and ends at 10, leaving 10
    // for the right cap; squeezed caps would meet at 0 instead.
    EXPECT_EQ(LinesFor<host::SliderImage>(40, &us), (std::set<float>{-20, 10, 20}));
    EXPECT_NEAR(*us.rbegin(), 0.5f + 0.5f * 10 / 30, 1e-5) << "the right cap shows 10 of its 30 units";
    // Above 60 both caps fit, and the lines must match those of the engine's own image.
    EXPECT_EQ(LinesFor<host::SliderImage>(80), LinesFor<engine::Image>(80));
}

// Guards against a sweep that starts before its rest, runs the wrong way, or never returns.
TEST_F(Pieces, TheScanLineRestsThenSweepsItsMaskAcrossAndBack) {
    // The test holds the material itself, so it can read what the component writes into it.
    engine::Material material("UI/ScanLine");
    auto& image =
        NewImage(NewCanvas(), "Shine", {0, 0}, {100, 100}).Owner().AddComponent<host::OVScaleLineImage>();
    image.intervalTime = 2;
    // The sweep covers two units, between this offset and its negative. At a speed of 1 it takes
    // two seconds and passes 0 after the first.
    image.xOffset = 1;
    image.speed = 1;
    image.SetMaterial(&material);
    auto offset = [&] { return material.GetTextureOffset("_MaskImage").x; };
    Frame(0.1);
    EXPECT_EQ(material.GetFloat("_UseAuto"), 0);
    EXPECT_EQ(material.GetFloat("_ScanlineSpeed"), 1);
    // Together with the first frame this makes 20 steps of 0.1 s, just the two seconds of rest.
    for (int i = 0; i < 19; ++i) Frame(0.1);
    EXPECT_EQ(offset(), 0) << "still resting: the mask was not moved";
    for (int i = 0; i < 10; ++i) Frame(0.1);
    // The tolerance of 0.15 allows for the sweep starting one step early or late.
    EXPECT_NEAR(offset(), 0, 0.15) << "half way across after a second of sweeping";
    // One step more than the second half needs, so that rounding in the summed time cannot leave
    // the sweep unfinished.
    for (int i = 0; i < 11; ++i) Frame(0.1);
    EXPECT_EQ(offset(), 1) << "the sweep ended and snapped back";
    // 1.5 s is less than the rest of 2 s, so a new sweep must not have begun.
    for (int i = 0; i < 15; ++i) Frame(0.1);
    EXPECT_EQ(offset(), 1) << "resting again";
}

// Guards against curves lost between the template and the scripts, or an index past the end
// that gives a curve.
TEST_F(Pieces, TemplateCurvesAreReadByIndex) {
    auto& holder = engine::SceneObject::Create("Tweens")->AddComponent<host::OVCustromDoTween>();
    // The later key comes first on purpose. Once sorted, the curve rises from 0 at time 0 to 2 at
    // time 1 and gives 1 half way.
    base::FromJson(
        base::Json::parse(R"({"curves": [{"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 0}]}]})"),
        holder, "Tweens");
    ASSERT_NE(holder.GetCurvesByIndex(0), nullptr);
    EXPECT_FLOAT_EQ(holder.GetCurvesByIndex(0)->Evaluate(0.5f), 1) << "keys were sorted by time";
    // An index past the end is answered with null, but a negative one is an error.
    EXPECT_EQ(holder.GetCurvesByIndex(1), nullptr);
    EXPECT_THROW(holder.GetCurvesByIndex(-1), base::ArgumentError);
}

// Guards against a selector that misses the canvas or a renderer kind, or fails without either.
TEST_F(Pieces, TheSortingLayerSelectorNamesTheCanvasAndRendererLayer) {
    auto& canvas = NewCanvas();
    canvas.Owner().AddComponent<host::SortingLayerSelector>().SortLayer = host::SortingLayerType::TipsLayer;
    // This object has neither a canvas nor a renderer; the frame below must pass over it without
    // failing.
    engine::SceneObject::Create("Bare")->AddComponent<host::SortingLayerSelector>();
    auto& line = engine::SceneObject::Create("Trail")->AddComponent<engine::LineRenderer>();
    line.Owner().AddComponent<host::SortingLayerSelector>().SortLayer = host::SortingLayerType::SceneLayer;
    auto& skeleton = engine::SceneObject::Create("Mascot")->AddComponent<engine::SkeletonRenderer>();
    skeleton.Owner().AddComponent<host::SortingLayerSelector>().SortLayer = host::SortingLayerType::SlotLayer;
    // The selectors do their work during the frame, so their fields can still be set after
    // AddComponent.
    Frame();
    EXPECT_EQ(canvas.SortingLayerName(), "TipsLayer");
    EXPECT_EQ(line.sortingLayerName, "SceneLayer");
    EXPECT_EQ(skeleton.sortingLayerName, "SlotLayer");
}
