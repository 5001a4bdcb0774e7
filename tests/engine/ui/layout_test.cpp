// Rectangles from anchors, pivots and parents, and the work a steady screen must not redo.
#include "ui_fixture.h"

#include "engine/scene/object_table.h"
#include "engine/tween/transform_tweens.h"

using engine::Rect;
using engine::RectTransform;
using ui_testing::UiFixture;

using Layout = UiFixture;

// Guards against wrong anchor, pivot and offset arithmetic: each case places a child in a
// 400 × 300 parent whose pivot is its centre, and names the rectangle and position it must get.
TEST_F(Layout, AnchorsAndPivotsPlaceTheRectangle) {
    struct Case {
        const char* what;
        base::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;               // local to the child's pivot
        base::Vector2 position;  // in the parent's local space
    };
    const Case cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {0, 0, 100, 50}, {-195, -145}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {100, 50},
         {-100, -50, 100, 50},
         {200, 150}},
        {"stretch both with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {-190, -130, 380, 260},
         {0, 0}},
        {"stretch width, pinned top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 60},
         {-200, -60, 400, 60},
         {0, 140}},
    };
    auto& canvas = NewCanvas();
    auto& parent = NewRect(canvas, "Parent", {0, 0}, {400, 300});
    for (const auto& c : cases) {
        auto& child = NewRect(parent, c.what, {}, {});
        child.SetAnchorMin(c.anchorMin);
        child.SetAnchorMax(c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.anchoredPosition);
        child.SetSizeDelta(c.sizeDelta);
        Frame();
        EXPECT_EQ(child.LaidOutRect(), c.rect) << c.what;
        EXPECT_EQ(child.GetRect(), c.rect) << c.what;
        EXPECT_EQ(child.localPosition.x, c.position.x) << c.what;
        EXPECT_EQ(child.localPosition.y, c.position.y) << c.what;
    }
}

// Guards against offsets that move the wrong edge: setting one edge keeps the other.
TEST_F(Layout, OffsetsMoveOneEdgeAndWorldCornersFollowTheScreen) {
    auto& canvas = NewCanvas();
    auto& child = NewRect(canvas, "Panel", {0, 0}, {100, 100});
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetSizeDelta({0, 0});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    Frame();
    EXPECT_EQ(child.OffsetMin(), (base::Vector2{10, 20}));
    EXPECT_EQ(child.OffsetMax(), (base::Vector2{-30, -40}));
    const auto corners = child.GetWorldCorners();
    EXPECT_EQ(corners[0], (base::Vector3{10, 20, 0}));  // the canvas spans the 800 × 600 screen
    EXPECT_EQ(corners[2], (base::Vector3{770, 560, 0}));
}

// Guards against a layout that undoes a write of the local position (tweens do that).
TEST_F(Layout, WritingTheLocalPositionMovesTheAnchoredPosition) {
    auto& canvas = NewCanvas();
    auto& child = NewRect(canvas, "Panel", {0, 0}, {100, 100});
    Frame();
    child.SetLocalPosition(child.localPosition + base::Vector3{25, 0, 0});
    Frame();
    EXPECT_EQ(child.AnchoredPosition().x, 25);
    EXPECT_EQ(child.localPosition.x, 25);
}

// Guards against a steady frame that lays out, rebuilds meshes or re-walks the tree.
TEST_F(Layout, AnUnchangedScreenRedoesNothing) {
    auto& canvas = NewCanvas();
    for (int i = 0; i < 50; ++i) NewImage(canvas, "Image", {float(i), 0}, {10, 10});
    Frame();
    Frame();
    const auto layouts = RectTransform::LayoutCount();
    const auto meshes = engine::Graphic::RebuildCount();
    const auto passes = engine::UiSystem::Instance().RebuildPasses();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(RectTransform::LayoutCount(), layouts);
    EXPECT_EQ(engine::Graphic::RebuildCount(), meshes);
    EXPECT_EQ(engine::UiSystem::Instance().RebuildPasses(), passes);
    EXPECT_EQ(renderer.Stats().meshesRebuilt, 0);
    EXPECT_EQ(renderer.Stats().items, 50);
}

// Guards against changes that the kept picture misses: each must show in the next frame.
TEST_F(Layout, ChangesReachTheNextFrame) {
    auto& canvas = NewCanvas();
    auto& image = NewImage(canvas, "Image", {0, 0}, {10, 10});
    auto& other = NewImage(canvas, "Other", {0, 0}, {10, 10});
    Frame();
    const auto vertexX = [&] { return backend->LastFrame().vertices.at(0).position.x; };
    EXPECT_EQ(vertexX(), 395);
    image.GetRectTransform().SetLocalScale({2, 2, 1});
    Frame();
    EXPECT_EQ(vertexX(), 390) << "a new scale";
    image.GetRectTransform().SetSizeDelta({20, 20});
    Frame();
    EXPECT_EQ(vertexX(), 380) << "a new size";
    other.GetTransform().SetAsFirstSibling();
    Frame();
    EXPECT_EQ(vertexX(), 395) << "a new sibling order";
    engine::Runtime::Current().DestroyNow(&other.Owner());
    Frame();
    EXPECT_EQ(renderer.Stats().items, 1) << "a destroyed object";
    image.Owner().SetActive(false);
    Frame();
    EXPECT_EQ(renderer.Stats().items, 0) << "a deactivated object";
}

// Guards against pose writers that bypass the rectangle's setters: a tween's frames must show.
TEST_F(Layout, ATweenedPoseReachesTheNextFrame) {
    auto& canvas = NewCanvas();
    auto& image = NewImage(canvas, "Image", {0, 0}, {10, 10});
    Frame();
    engine::TweenLocalScale(image.GetTransform(), {2, 2, 1}, 0.1f);
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(backend->LastFrame().vertices.at(0).position.x, 390);
    engine::TweenLocalMoveX(image.GetTransform(), 50, 0.1f);
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(backend->LastFrame().vertices.at(0).position.x, 440);
}

// Guards against measuring widgets on a screen's first frame, before any drawing pass: the root
// canvas spans the screen then as it does afterwards, so stretched children measure the same.
TEST_F(Layout, RectanglesUnderARootCanvasAreRightBeforeTheFirstFrame) {
    auto& canvas = NewCanvas();
    auto& bar = NewRect(canvas, "Bar", {0, 0}, {-100, 40});
    bar.SetAnchorMin({0, 0.5f});
    bar.SetAnchorMax({1, 0.5f});
    const auto before = bar.GetRect();
    EXPECT_FLOAT_EQ(before.width, 700);
    Frame();
    EXPECT_EQ(bar.GetRect(), before);
    EXPECT_EQ(bar.LaidOutRect(), before);
}
