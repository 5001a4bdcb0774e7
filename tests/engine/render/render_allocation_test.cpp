// Counts the process's C++ allocations, to show that a steady frame of drawing makes none.
#include "engine/render/gl_backend.h"
#include "engine/render/gl_window.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object_table.h"
#include "support/counting_allocator.h"

#include <gtest/gtest.h>

namespace {

// Guards against per-frame vectors, sort buffers or uniform look-ups that allocate.
TEST(RenderFrame, SteadyFrameAllocatesNothing) {
    // Declared outside the try block so that the context outlives it, and before the renderer so
    // that it is destroyed after it.
    std::unique_ptr<engine::GlWindow> window;
    try {
        window = std::make_unique<engine::GlWindow>(
            engine::WindowOptions{.screenWidth = 64, .screenHeight = 64, .offscreen = true});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no offscreen OpenGL ES 3 context on this machine: " << e.what();
    }
    engine::Renderer renderer(std::make_unique<engine::GlBackend>(64, 64), 64, 64);
    auto* texture = engine::ObjectTable::Create<engine::Texture2D>("t", 4, 4);
    auto* grey = engine::ObjectTable::Create<engine::Material>("UI/GreyStrength");
    grey->SetFloat("_Strength", 0.5f);
    std::vector<engine::Mesh2D> meshes(300);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        meshes[i].Rebuild();
        // 300 quads over 60 columns leave five on each spot, so their order matters.
        const float x = float(i % 60);
        meshes[i].AddQuad({{x, 0}}, {{x, 1}}, {{x + 1, 1}}, {{x + 1, 0}});
    }
    // Material, order and clip change with different periods (3, 7 and 5), so neighbours in the
    // list seldom share all three. This makes each frame exercise sorting, batch breaks, clipping
    // and uniform setting rather than one easy batch.
    const auto frame = [&] {
        auto& list = renderer.List();
        const auto camera = list.AddCamera({});
        for (std::size_t i = 0; i < meshes.size(); ++i)
            list.Add({.mesh = &meshes[i],
                      .texture = texture,
                      .material = i % 3 == 0 ? grey : nullptr,
                      .key = {.orderInLayer = std::int32_t(i % 7)},
                      .clipped = i % 5 == 0,
                      .clip = {0, 0, 32, 32},
                      .camera = camera});
        renderer.Render();
    };
    for (int i = 0; i < 3; ++i) frame();  // capacities and GPU copies settle
    // Read after the warm-up, so first-time growth isn't counted; from here even one allocation in
    // ten frames fails the test.
    const long before = testing_support::Allocations();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(testing_support::Allocations() - before, 0);
    // Shows that the frames really drew in several batches, so the zero above isn't the result of
    // having nothing to do.
    EXPECT_GT(renderer.Stats().drawCalls, 1);
}

}  // namespace
