// What graphics put in the frame: nine-slice geometry, batching, masks and sort order.
#include "ui_fixture.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/rect_mask.h"

#include <algorithm>
#include <set>

using engine::ImageType;
using ui_testing::UiFixture;

using Graphics = UiFixture;

namespace {

engine::Sprite* NewSprite(engine::Border border = {}) {
    auto* texture = engine::Create<engine::Texture2D>("atlas", 64, 32);
    return engine::Create<engine::Sprite>("frame", *texture, engine::Rect{0, 0, 64, 32},
                                          base::Vector2{0.5f, 0.5f}, 100.0f, border);
}

std::set<float> Distinct(std::span<const engine::Vertex2D> vertices, bool xs, bool uv) {
    std::set<float> values;
    for (const auto& v : vertices)
        values.insert(uv ? (xs ? v.uv.x : v.uv.y) : (xs ? v.position.x : v.position.y));
    return values;
}

}  // namespace

// Guards against corners that stretch and uvs that do not follow the border: a 200 × 100 sliced
// image of a 64 × 32 sprite with borders 8, 4, 16, 12 keeps its corners in pixels.
TEST_F(Graphics, NineSliceKeepsCornersAndStretchesTheRest) {
    auto& canvas = NewCanvas();
    auto& image = NewImage(canvas, "Frame", {0, 0}, {200, 100});
    image.SetSprite(NewSprite({8, 4, 16, 12}));
    image.SetImageType(ImageType::Sliced);
    Frame();
    const auto vertices = image.GetMesh().Vertices();
    EXPECT_EQ(vertices.size(), 36u);  // nine quads
    EXPECT_EQ(Distinct(vertices, true, false), (std::set<float>{-100, -92, 84, 100}));
    EXPECT_EQ(Distinct(vertices, false, false), (std::set<float>{-50, -46, 38, 50}));
    EXPECT_EQ(Distinct(vertices, true, true), (std::set<float>{0, 8.0f / 64, 1 - 16.0f / 64, 1}));
    EXPECT_EQ(Distinct(vertices, false, true), (std::set<float>{0, 4.0f / 32, 1 - 12.0f / 32, 1}));

    // Smaller than its borders: the corners shrink in proportion and never overlap.
    image.GetRectTransform().SetSizeDelta({12, 100});
    image.SetFillCenter(false);
    Frame();
    EXPECT_EQ(Distinct(image.GetMesh().Vertices(), true, false), (std::set<float>{-6, -2, 6}));
    EXPECT_EQ(image.GetMesh().Vertices().size(), 24u) << "no centre, and the empty middle column is dropped";
}

// Guards against image modes that ignore the rectangle: aspect fitting and filling.
TEST_F(Graphics, PreserveAspectAndFillCutTheQuad) {
    auto& canvas = NewCanvas();
    auto& image = NewImage(canvas, "Icon", {0, 0}, {100, 100});
    image.SetSprite(NewSprite());  // 2:1
    image.SetPreserveAspect(true);
    Frame();
    EXPECT_EQ(Distinct(image.GetMesh().Vertices(), false, false), (std::set<float>{-25, 25}));
    image.SetImageType(ImageType::Filled);
    image.SetFillAmount(0.25f);
    Frame();
    EXPECT_EQ(Distinct(image.GetMesh().Vertices(), true, false), (std::set<float>{-50, -25}));
    EXPECT_EQ(Distinct(image.GetMesh().Vertices(), true, true), (std::set<float>{0, 0.25f}));
}

// Guards against sort keys or state that split a batch: 1,000 images of one texture are one
// draw call, and a steady frame rebuilds no mesh.
TEST_F(Graphics, ThousandImagesOfOneTextureAreOneDrawCall) {
    auto& canvas = NewCanvas();
    auto* sprite = NewSprite();
    for (int i = 0; i < 1000; ++i) {
        const int column = i % 40, row = i / 40;
        NewImage(canvas, "Tile", {float(column) * 10 - 200, float(row) * 10 - 120}, {8, 8}).SetSprite(sprite);
    }
    Frame();
    EXPECT_EQ(renderer.Stats().drawCalls, 1);
    EXPECT_EQ(renderer.Stats().items, 1000);
    const auto meshes = engine::Graphic::RebuildCount();
    Frame();
    EXPECT_EQ(renderer.Stats().drawCalls, 1);
    EXPECT_EQ(renderer.Stats().meshesRebuilt, 0);
    EXPECT_EQ(engine::Graphic::RebuildCount(), meshes);
}

// Guards against masks that leak: nested masks clip to the intersection, in screen pixels.
TEST_F(Graphics, NestedMasksClipToTheIntersection) {
    auto& canvas = NewCanvas();  // spans 800 × 600, centre (400, 300)
    auto& outer = NewRect(canvas, "Outer", {0, 0}, {200, 200});
    outer.Owner().AddComponent<engine::RectMask>();
    auto& inner = NewRect(outer, "Inner", {100, 50}, {100, 100});
    inner.Owner().AddComponent<engine::RectMask>();
    auto& image = NewImage(inner, "Content", {0, 0}, {500, 500});
    auto& free = NewImage(canvas, "Free", {0, 0}, {10, 10});
    Frame();
    const auto& frame = backend->LastFrame();
    ASSERT_EQ(frame.batches.size(), 2u);
    const auto& clipped = frame.batches[0];
    EXPECT_TRUE(clipped.clipped);
    EXPECT_EQ(clipped.clip, (engine::PixelRect{
                                450, 300, 50, 100}));  // outer 300..500 × 200..400, inner 450..550 × 300..400
    EXPECT_FALSE(frame.batches[1].clipped);
    (void)image;
    (void)free;
}

// Guards against canvases drawn in the wrong order: layer first, then order, and a nested
// canvas that overrides sorting leaves its parent's place.
TEST_F(Graphics, CanvasesDrawBySortingLayerThenOrder) {
    engine::SortingLayers::Define({"Back", "Default", "Front"});
    auto& front = NewCanvas("Front");
    front.SetSortingLayerName("Front");
    auto& back = NewCanvas("Back");
    back.SetSortingOrder(5);
    auto& plain = NewCanvas("Plain");
    plain.SetSortingOrder(1);
    const auto marker = [&](engine::Canvas& canvas, float x) {
        NewImage(canvas, "Mark", {x - 400, 0}, {1, 1});
    };
    marker(front, 1);
    marker(back, 2);
    marker(plain, 3);
    auto& nested = NewCanvas("Nested");
    nested.GetTransform().SetParent(&plain.GetTransform(), false);
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(10);
    marker(nested, 4);
    auto& behind = NewCanvas("Behind");
    behind.SetSortingLayerName("Back");
    marker(behind, 5);
    Frame();
    std::vector<float> order;
    const auto& frame = backend->LastFrame();
    for (std::size_t i = 0; i < frame.vertices.size(); i += 4)
        order.push_back(std::round(frame.vertices[i].position.x + 0.5f));
    EXPECT_EQ(order, (std::vector<float>{5, 3, 2, 4, 1}));
}
