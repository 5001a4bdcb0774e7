// The draw seam without a GPU: sorting, merging into batches, clipping and rebuild counting.
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <memory>

namespace {

using engine::DrawItem;
using engine::Mesh2D;

// Stand-ins for textures and materials: the batcher only compares their addresses.
engine::Texture2D* FakeTexture(int n) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<engine::Texture2D*>(static_cast<std::uintptr_t>(0x1000 * n));
}
// Distinct numbers give distinct addresses, 0x1000 apart, but 0 would give address zero, so
// callers number from 1. The result must not be dereferenced: nothing lives there.
engine::Material* FakeMaterial(int n) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<engine::Material*>(static_cast<std::uintptr_t>(0x1000 * n));
}

// Replaces the mesh's content with one square whose first corner is (x, y), the smallest of both
// coordinates. Tests that read a quad's first vertex rely on that corner order: starting at
// another corner could give x + size instead of x.
void FillQuad(Mesh2D& mesh, float x, float y, float size) {
    mesh.Rebuild();
    const engine::Color32 white;
    mesh.AddQuad({{x, y}, {0, 0}, white}, {{x, y + size}, {0, 1}, white},
                 {{x + size, y + size}, {1, 1}, white}, {{x + size, y}, {1, 0}, white});
}

struct Scene {
    // The renderer's unique_ptr owns the back end; this plain pointer only lets tests look at the
    // last frame. It is declared before the renderer because members are initialised in
    // declaration order.
    engine::NullBackend* backend = new engine::NullBackend;
    engine::Renderer renderer{std::unique_ptr<engine::RenderBackend>(backend), 800, 600};
    // Draw items keep pointers to these meshes, and a deque leaves its elements in place when it
    // grows at the end. A vector would move them and leave earlier items dangling.
    std::deque<Mesh2D> meshes;

    Mesh2D& NewQuad(float x = 0) {
        FillQuad(meshes.emplace_back(), x, 0, 10);
        return meshes.back();
    }
};

TEST(Batching, ThousandQuadsOfOneTextureAreOneDrawCall) {
    Scene scene;
    for (int i = 0; i < 1000; ++i)
        scene.renderer.List().Add({.mesh = &scene.NewQuad(float(i)), .texture = FakeTexture(1)});
    scene.renderer.Render();
    EXPECT_EQ(scene.renderer.Stats().drawCalls, 1);
    EXPECT_EQ(scene.renderer.Stats().vertices, 4000);
    // Two triangles a quad make 6 * 1000 indices. The last quad starts at index 5994 and must
    // refer to vertex 3996.
    EXPECT_EQ(scene.backend->LastFrame().indices.size(), 6000u);
    // The merged indices must point at each quad's own vertices, not at the first quad's.
    EXPECT_EQ(scene.backend->LastFrame().indices[std::size_t{6} * 999], 4u * 999);
}

// Guards against merging items whose state differs: each case names how many batches it must give.
TEST(Batching, SplitsWhereTextureMaterialOrClipChange) {
    struct Case {
        const char* what;
        std::array<DrawItem, 4> items;
        int batches;
    };
    // All items share the default sort key, so they stay in submission order and only equal
    // neighbours merge: textures 1, 2, 1, 2 give four batches, not two.
    const Case cases[] = {
        {"two textures alternating",
         {{{.texture = FakeTexture(1)},
           {.texture = FakeTexture(2)},
           {.texture = FakeTexture(1)},
           {.texture = FakeTexture(2)}}},
         4},
        {"a material change", {{{}, {}, {.material = FakeMaterial(3)}, {.material = FakeMaterial(3)}}}, 2},
        {"a clip in the middle",
         {{{}, {.clipped = true, .clip = {0, 0, 5, 5}}, {.clipped = true, .clip = {0, 0, 5, 5}}, {}}},
         3},
        {"two different clips",
         {{{.clipped = true, .clip = {0, 0, 5, 5}}, {.clipped = true, .clip = {1, 0, 5, 5}}, {}, {}}},
         3},
        {"unused clip rectangles are ignored", {{{.clip = {1, 2, 3, 4}}, {.clip = {5, 6, 7, 8}}, {}, {}}}, 1},
    };
    for (const auto& c : cases) {
        Scene scene;
        // Each item is copied because the cases are const and the mesh must belong to this case's
        // own scene.
        for (auto item : c.items) {
            item.mesh = &scene.NewQuad();
            scene.renderer.List().Add(item);
        }
        scene.renderer.Render();
        EXPECT_EQ(scene.renderer.Stats().drawCalls, c.batches) << c.what;
    }
}

TEST(Batching, SortsByLayerThenOrderThenHierarchyAndKeepsTiesInSubmissionOrder) {
    Scene scene;
    // Each item's quad sits at x = its expected drawing position.
    const engine::SortKey keys[] = {{1, 0, 0}, {0, 5, 0}, {0, 0, 2}, {0, 0, 1}, {0, 0, 1}, {-1, 9, 9}};
    // Layer decides first, so {-1, 9, 9} is drawn at 0 despite its high order. The two {0, 0, 1}
    // keys tie and take 1 and 2 as submitted, then come {0, 0, 2}, {0, 5, 0} and {1, 0, 0}.
    const float expectedPosition[] = {5, 4, 3, 1, 2, 0};
    // A different texture for each item keeps the six quads from merging, so batch b is the b-th
    // quad drawn.
    for (int i = 0; i < 6; ++i)
        scene.renderer.List().Add(
            {.mesh = &scene.NewQuad(expectedPosition[i]), .texture = FakeTexture(i + 1), .key = keys[i]});
    scene.renderer.Render();
    const auto& frame = scene.backend->LastFrame();
    ASSERT_EQ(frame.batches.size(), 6u);
    for (std::size_t b = 0; b < 6; ++b) {
        const auto firstVertex = frame.indices[frame.batches[b].firstIndex];
        EXPECT_EQ(frame.vertices[firstVertex].position.x, float(b)) << "batch " << b;
    }
}

TEST(Batching, CamerasDrawByDepthAndTheOverlayLast) {
    Scene scene;
    auto& list = scene.renderer.List();
    // The deeper camera is added first and the overlay item before the others, so neither adding
    // order can produce the expected passes by accident.
    const auto front = list.AddCamera({.depth = 5});
    const auto back = list.AddCamera({.depth = -1});
    list.Add({.mesh = &scene.NewQuad(), .texture = FakeTexture(1)});  // overlay
    list.Add({.mesh = &scene.NewQuad(), .texture = FakeTexture(2), .camera = front});
    list.Add({.mesh = &scene.NewQuad(), .texture = FakeTexture(3), .camera = back});
    scene.renderer.Render();
    const auto& frame = scene.backend->LastFrame();
    ASSERT_EQ(frame.passes.size(), 3u);
    EXPECT_EQ(frame.passes[0].camera.depth, -1);
    EXPECT_TRUE(frame.passes[2].overlay);
    const engine::Texture2D* expected[] = {FakeTexture(3), FakeTexture(2), FakeTexture(1)};
    for (std::size_t p = 0; p < 3; ++p) {
        ASSERT_EQ(frame.passes[p].batchCount, 1u);
        EXPECT_EQ(frame.batches[frame.passes[p].firstBatch].texture, expected[p]) << "pass " << p;
    }
}

// Guards against a screen camera showing a render texture before this frame was drawn into it.
TEST(Batching, CamerasWithATargetTextureDrawBeforeTheScreensWhateverTheirDepth) {
    Scene scene;
    auto* target = reinterpret_cast<engine::RenderTexture*>(FakeTexture(9));
    auto& list = scene.renderer.List();
    // By depth alone this camera, at -5, would come before the textured one at 3.
    const auto screen = list.AddCamera({.depth = -5});
    const auto textured = list.AddCamera({.depth = 3, .target = target});
    list.Add({.mesh = &scene.NewQuad(), .texture = FakeTexture(1), .camera = screen});
    list.Add({.mesh = &scene.NewQuad(), .texture = FakeTexture(2), .camera = textured});
    scene.renderer.Render();
    const auto& frame = scene.backend->LastFrame();
    // Two cameras still give three passes, though no item goes to the overlay.
    ASSERT_EQ(frame.passes.size(), 3u);
    EXPECT_EQ(frame.passes[0].camera.target, target) << "the null back end keeps the target";
    EXPECT_EQ(frame.batches[frame.passes[0].firstBatch].texture, FakeTexture(2));
    EXPECT_EQ(frame.passes[1].camera.target, nullptr);
    EXPECT_EQ(frame.batches[frame.passes[1].firstBatch].texture, FakeTexture(1));
}

TEST(Batching, TransformMovesAMeshWithoutCountingARebuild) {
    Scene scene;
    auto& mesh = scene.NewQuad();
    scene.renderer.List().Add({.mesh = &mesh});
    scene.renderer.Render();
    EXPECT_EQ(scene.renderer.Stats().meshesRebuilt, 1);

    // The item is added again because a frame's list does not carry over: a leftover first item
    // would put vertex 0 at (0, 0) instead of (100, 50).
    scene.renderer.List().Add({.mesh = &mesh, .transform = engine::Affine2D::Translation(100, 50)});
    scene.renderer.Render();
    EXPECT_EQ(scene.renderer.Stats().meshesRebuilt, 0);
    EXPECT_EQ(scene.backend->LastFrame().vertices[0].position, (base::Vector2{100, 50}));

    // Refilling the same mesh counts as one rebuild, and the count is per frame, so it reads 1
    // again and not 2.
    FillQuad(mesh, 1, 1, 1);
    scene.renderer.List().Add({.mesh = &mesh});
    scene.renderer.Render();
    EXPECT_EQ(scene.renderer.Stats().meshesRebuilt, 1);
}

}  // namespace
