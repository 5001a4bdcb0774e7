// Drawing with a real GL ES context: blend modes, shaders, textures, clips and batches, read back.
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/device/system_info.h"
#include "engine/render/material.h"
#include "engine/render/shader_library.h"
#include "engine/scene/object_table.h"
#include "gl_fixture.h"

namespace {

using engine::BlendMode;
using engine::Color32;
using render_testing::FillRect;
using render_testing::Near;
using render_testing::Show;

// gtest calls TearDown before it destroys the fixture's members, so the renderer and window are
// gone before the meshes and the runtime declared here.
class GlDrawing : public render_testing::GlTest {
protected:
    // The clock stands before the runtime because members are built in declaration order and the
    // runtime's initializer takes the clock.
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::Mesh2D background, quad;

    // Blue everywhere, then the item over the left half.
    Color32 DrawOverBlue(engine::Material* material, Color32 color, engine::Texture2D* texture = nullptr) {
        // Adds a camera and an item anew on each call, so a test can call it in a loop, one frame
        // per case. The list is given the mesh's address, which is why quad is a member and not a
        // local.
        auto& list = renderer->List();
        const auto camera = list.AddCamera({.background = {0, 0, 1, 1}});
        FillRect(quad, 0, 0, float(width) / 2, height, color);
        list.Add({.mesh = &quad, .texture = texture, .material = material, .camera = camera});
        renderer->Render();
        // On the 64 × 32 target this is pixel (16, 16), in the middle of the quad that spans
        // columns 0 to 31, so edge coverage can't affect the result.
        return PixelAt(width / 4, height / 2);
    }
};

// Guards against wrong blend factors: a red quad at half alpha over a blue background.
TEST_F(GlDrawing, BlendModesMixWithTheBackgroundAsNamed) {
    // Source red 255 at alpha 128 meets opaque blue. Alpha scales the red to 128 and keeps 127 of
    // the blue; Premultiplied takes the red unscaled; Additive scales the red but keeps all the
    // blue. Multiply gives 255·0 and 0·255, so black. Screen, 1 − (1 − s)(1 − d), keeps both at
    // 255. Opaque copies the source, its alpha of 128 included.
    const std::pair<BlendMode, Color32> cases[] = {
        {BlendMode::Alpha, {128, 0, 127, 255}},    {BlendMode::Premultiplied, {255, 0, 127, 255}},
        {BlendMode::Additive, {128, 0, 255, 255}}, {BlendMode::Multiply, {0, 0, 0, 255}},
        {BlendMode::Screen, {255, 0, 255, 255}},   {BlendMode::Opaque, {255, 0, 0, 128}},
    };
    for (const auto& [mode, expected] : cases) {
        engine::Material material;
        material.blendMode = mode;
        const auto seen = DrawOverBlue(&material, {255, 0, 0, 128});
        EXPECT_TRUE(Near(seen, expected)) << "mode " << int(mode) << " gave " << Show(seen);
    }
    // Reads the last frame of the loop, drawn with Opaque. The quad doesn't reach this corner, so
    // the blue is unblended and can be compared exactly.
    EXPECT_EQ(PixelAt(width - 1, 0), (Color32{0, 0, 255, 255})) << "the right half keeps the background";
}

// Guards against a grey that loses alpha or ignores its parameters; opaque red in, by luminance.
TEST_F(GlDrawing, GreyShadersDesaturateByLuminance) {
    struct Case {
        const char* shader;
        const char* property;
        // The kind of value held here decides which setter the loop calls.
        engine::Material::Value value;
        Color32 expected;
    };
    // Pure red has a luminance of 0.299 · 255, about 76. Strength 0.5 goes halfway there: (255 +
    // 76) / 2 is about 166 for red and 76 / 2 = 38 for the others. Strength 0 leaves the colour
    // alone. A red tint keeps just the red channel of the grey, and a tint alpha of 0.5 gives 38
    // plus 127 of background blue, hence 165.
    const Case cases[] = {
        {"Default", "_Color", base::Color{1, 1, 1, 1}, {255, 0, 0, 255}},
        {"Default", "_Color", base::Color{1, 1, 1, 0.5f}, {128, 0, 127, 255}},
        {"UI/Grey", "_Color", base::Color{1, 1, 1, 1}, {76, 76, 76, 255}},
        {"UI/GreyStrength", "_Strength", 0.5f, {166, 38, 38, 255}},
        {"UI/GreyStrength", "_Strength", 0.0f, {255, 0, 0, 255}},
        {"UI/GreyTint", "_TintColor", base::Color{1, 0, 0, 1}, {76, 0, 0, 255}},
        {"UI/GreyTint", "_TintColor", base::Color{1, 1, 1, 0.5f}, {38, 38, 165, 255}},
    };
    for (const auto& c : cases) {
        engine::Material material(c.shader);
        // get_if gives null for a kind that isn't held, so a case runs one of the two setters and
        // not the other.
        if (const auto* f = std::get_if<float>(&c.value)) material.SetFloat(c.property, *f);
        if (const auto* color = std::get_if<base::Color>(&c.value)) material.SetColor(c.property, *color);
        const auto seen = DrawOverBlue(&material, {255, 0, 0, 255});
        EXPECT_TRUE(Near(seen, c.expected)) << c.shader << " " << c.property << " gave " << Show(seen);
    }
    // A shader that fails to compile still draws, as Default, so the log has to be checked as well
    // as the pixels. front() is evaluated only when the expectation fails, that is, when there is
    // an error to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GlDrawing, AShaderThatDoesNotCompileIsLoggedAndDrawsAsDefault) {
    // The source has to be registered before the material is built, since a name the library
    // doesn't know is replaced by Default with a different error. The mistake sits on the second
    // line of the source, which the last check looks for.
    engine::ShaderLibrary::Register({"Broken", "#version 300 es\nvoid main() { this is not glsl; }\n", {}});
    engine::Material material("Broken");
    // Green differs from the blue background, so a draw that was skipped would show.
    const auto seen = DrawOverBlue(&material, {0, 255, 0, 255});
    EXPECT_EQ(seen, (Color32{0, 255, 0, 255}));
    // Asserts rather than expects, because the next checks index the first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken does not compile"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("0:2"), std::string::npos) << "the compiler's log names the line: " << errors[0];
}

// Guards against arrays that lose the shader's values for elements a material leaves out, that
// overrun a shorter uniform array, or that leak from one material's draw into the next one's.
TEST_F(GlDrawing, ArrayPropertiesFillTheShadersArraysFromTheFirstElement) {
    using engine::Material;
    using engine::Vector4;
    // Each output channel watches one array: red is the product of both weights, so either one
    // going wrong shows, while green and blue read the second element of theirs, which also tests
    // the element offset. The declared values give 1 · 0.5 = 128, 0.25 = 64 and 0.75 = 191. The
    // shader ignores vertex colour and writes alpha 1, so no background mixes in.
    engine::ShaderLibrary::Register({"Test/Arrays",
                                     R"(#version 300 es
precision mediump float;
uniform float _Weights[2];
uniform vec4 _Tints[2];
uniform vec4 _Offsets[2];
out vec4 fragColor;
void main() { fragColor = vec4(_Weights[0] * _Weights[1], _Tints[1].g, _Offsets[1].z, 1.0); }
)",
                                     {{"_Weights", Material::FloatArray{1, 0.5f}},
                                      {"_Tints", Material::ColorArray{{0, 0, 0, 1}, {0, 0.25f, 0, 1}}},
                                      {"_Offsets", Material::VectorArray{{}, {0, 0, 0.75f, 0}}}}});
    struct Case {
        const char* what;
        // A plain function pointer suffices because the lambdas below capture nothing.
        void (*set)(Material&);
        Color32 expected;
    };
    // The order matters, since every case draws with the same shader right after the one before.
    // With the first weight alone set, red is 0.5 · 0.5 (the declared second weight) = 64; a
    // second weight of 1 left over from the previous case would give 128. The last case repeats
    // the first to show that nothing has stuck.
    const Case cases[] = {
        {"nothing set", [](Material&) {}, {128, 64, 191, 255}},
        {"more weights than declared",
         [](Material& m) {
             // The third weight has no place in an array of two and must be dropped; the first two
             // give 1 · 1 = 255.
             m.SetFloatArray("_Weights", std::vector<float>{1, 1, 0});
         },
         {255, 64, 191, 255}},
        // Right after a material that set the second weight, which must not linger.
        {"the first weight only",
         [](Material& m) { m.SetFloatArray("_Weights", std::vector<float>{0.5f}); },
         {64, 64, 191, 255}},
        {"both tints",
         [](Material& m) {
             m.SetColorArray("_Tints", std::vector<base::Color>{{}, {0, 1, 0, 1}});
         },
         {128, 255, 191, 255}},
        {"both offsets",
         [](Material& m) {
             m.SetVectorArray("_Offsets", std::vector<Vector4>{{}, {}});
         },
         {128, 64, 0, 255}},
        {"numbers where colours are declared",
         [](Material& m) {
             // Eight floats are exactly as many numbers as two colours hold, so the size fits and
             // just the kind is wrong. Had they been used, green would be 255 instead of the
             // declared 64.
             m.SetFloatArray("_Tints", std::vector<float>{1, 1, 1, 1, 1, 1, 1, 1});
         },
         {128, 64, 191, 255}},
        {"nothing set after all that", [](Material&) {}, {128, 64, 191, 255}},
    };
    for (const auto& c : cases) {
        Material material("Test/Arrays");
        c.set(material);
        const auto seen = DrawOverBlue(&material, {255, 255, 255, 255});
        EXPECT_TRUE(Near(seen, c.expected)) << c.what << " gave " << Show(seen);
    }
    // Also shows that neither the overlong array nor the one of the wrong kind logs an error.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Guards against a texture upside down or with its channels swapped, and against a stale GPU copy.
TEST_F(GlDrawing, TexturesDrawBottomRowFirstAndRefreshAfterApply) {
    auto* texture = engine::ObjectTable::Create<engine::Texture2D>("checker", 2, 2);
    // Point sampling takes one texel unmixed, so the corners can be compared exactly.
    texture->filterMode = engine::FilterMode::Point;
    // The texels all differ, so a flip along either axis changes a corner that is read below. Row
    // 0 is the bottom: red must come out at the bottom left and blue, at (0, 1), at the top left.
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    texture->SetPixel(1, 0, {0, 255, 0, 255});
    texture->SetPixel(0, 1, {0, 0, 255, 255});
    texture->SetPixel(1, 1, {255, 255, 255, 255});
    auto& list = renderer->List();
    FillRect(quad, 0, 0, width, height, {255, 255, 255, 255});
    list.Add({.mesh = &quad, .texture = texture});
    renderer->Render();
    EXPECT_EQ(PixelAt(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(width - 1, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(0, height - 1), (Color32{0, 0, 255, 255}));

    // Three unequal channels, none of them used before, tell a refreshed copy from the old red and
    // would show a channel swap.
    texture->SetPixel(0, 0, {10, 20, 30, 255});
    // The texture is already on the GPU from the first frame; Apply is what makes the second frame
    // pick up the changed pixel.
    texture->Apply();
    list.Add({.mesh = &quad, .texture = texture});
    renderer->Render();
    EXPECT_EQ(PixelAt(0, 0), (Color32{10, 20, 30, 255}));
}

// Guards against a scan line that ignores its mask's placement, brightens outside the mask, or
// does not move by itself on game time.
TEST_F(GlDrawing, TheScanLineAddsItsMaskWhereItsOffsetPlacesIt) {
    // The mask's left half is white and its right half adds nothing, so a sampled point is either
    // brightened or left as it was.
    auto* mask = engine::ObjectTable::Create<engine::Texture2D>("band", 2, 1);
    mask->filterMode = engine::FilterMode::Point;
    mask->SetPixel(0, 0, {255, 255, 255, 255});
    mask->SetPixel(1, 0, {0, 0, 0, 0});
    struct Case {
        float offset, useAuto, time;
        std::uint8_t left, right;  // red at a quarter and three quarters of the way across the image
    };
    // Pixels 4 and 28 lie about 0.14 and 0.89 across the 32-pixel image, and the offset is added
    // to that. At 0.5 they sample 0.64 and 1.39, both on the dark side; at −0.5 they sample −0.36
    // and 0.39, both on the white side. Points beyond the mask take its nearest edge; a repeating
    // mask would swap the outer results.
    const Case cases[] = {
        {0, 0, 0, 255, 100},    {0.5f, 0, 0, 100, 100}, {-0.5f, 0, 0, 255, 255},
        {0, 1, 1.5f, 255, 255},  // by itself: 1 − (1.5 mod 2) puts the mask half a width back
        {0, 1, 0.5f, 100, 100},
    };
    for (const auto& c : cases) {
        engine::Material material("UI/ScanLine");
        material.SetTexture("_MaskImage", mask);
        material.SetTextureOffset("_MaskImage", {c.offset, 0});
        material.SetFloat("_UseAuto", c.useAuto);
        // Globals belong to the library and not to the material, so the time is set again in each
        // case and can't carry over.
        engine::ShaderLibrary::SetGlobal("_Time", c.time);
        // The returned pixel is not needed, as two others are read below. Red starts at 100, which
        // leaves room for the brightening to show.
        DrawOverBlue(&material, {100, 100, 100, 255});
        EXPECT_EQ(PixelAt(4, height / 2).r, c.left) << "offset " << c.offset << " auto " << c.useAuto;
        EXPECT_EQ(PixelAt(28, height / 2).r, c.right) << "offset " << c.offset << " auto " << c.useAuto;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GlDrawing, AClipKeepsDrawingInsideItsRectangle) {
    auto& list = renderer->List();
    list.AddCamera({.background = {0, 0, 0, 1}});
    FillRect(quad, 0, 0, width, height, {255, 255, 255, 255});
    // The clip is x, y, width and height from the bottom left, so it covers columns 8 to 17 and
    // rows 4 to 9. The checks read its first and last pixel, then neighbours just outside on the
    // left, right and top. Measured from the top, it would land on rows 22 to 27 and fail them.
    list.Add({.mesh = &quad, .clipped = true, .clip = {8, 4, 10, 6}, .camera = 0});
    renderer->Render();
    EXPECT_EQ(PixelAt(8, 4), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(17, 9), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(7, 4), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(18, 9), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(8, 10), (Color32{0, 0, 0, 255}));
}

TEST_F(GlDrawing, ACameraWindowMapsUnitsOntoItsViewport) {
    auto& list = renderer->List();
    // The right half of the screen shows the square from (-1, -1) to (1, 1).
    const auto camera = list.AddCamera({.viewportX = 0.5f,
                                        .viewportWidth = 0.5f,
                                        .left = -1,
                                        .bottom = -1,
                                        .right = 1,
                                        .top = 1,
                                        .background = {0, 0, 0, 1}});
    // The viewport is pixels 32 to 63 across, 16 pixels to a unit, so this unit square covers
    // columns 48 to 63 and rows 16 to 31. Pixel (62, 30) falls inside it, while (34, 30) is at x ≈
    // −0.84, within the camera's window but left of the quad.
    FillRect(quad, 0, 0, 1, 1, {255, 255, 0, 255});  // the top-right quarter of that square
    list.Add({.mesh = &quad, .camera = camera});
    renderer->Render();
    EXPECT_EQ(PixelAt(width - 2, height - 2), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(PixelAt(width / 2 + 2, height - 2), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(2, 2), (Color32{0, 0, 0, 255})) << "outside every camera stays black";
}

TEST_F(GlDrawing, AThousandQuadsOfOneTextureAreOneGlDrawCallAndTwoTexturesAreMore) {
    auto* first = engine::ObjectTable::Create<engine::Texture2D>("a", 4, 4);
    auto* second = engine::ObjectTable::Create<engine::Texture2D>("b", 4, 4);
    // Sized once, before any address is taken: the list holds pointers to the elements until
    // Render, and growing the vector would move them.
    std::vector<engine::Mesh2D> meshes(1000);
    for (auto textures : {1, 2}) {
        for (int i = 0; i < 1000; ++i) {
            // Sixty columns and rows 0 to 16 keep all the quads on the 64 × 32 target, with none
            // overlapping.
            const int column = i % 60, row = i / 60;
            FillRect(meshes[i], float(column), float(row), 1, 1, {255, 255, 255, 255});
            // With two textures, odd quads take the second, so neighbours in the list never share
            // one.
            renderer->List().Add({.mesh = &meshes[i], .texture = textures == 2 && i % 2 ? second : first});
        }
        renderer->Render();
        // Sorting by texture would need just two calls for the second pass; 1000 shows that list
        // order is kept and that only neighbours are merged. The counts also rely on Render
        // leaving the list empty for the next pass.
        EXPECT_EQ(renderer->Stats().drawCalls, textures == 1 ? 1 : 1000);
    }
}

}  // namespace

// Guards the crash reports' graphics details: the context's own strings, not texts of ours.
TEST_F(GlDrawing, TheWindowTellsWhatGraphicsDeviceItDrawsOn) {
    // Takes no window argument, so it depends on the one the fixture has open. OpenGL ES requires
    // its version string to begin this way, while name and vendor vary by driver and are just
    // checked for being there.
    const auto device = engine::CurrentGraphicsDevice();
    EXPECT_TRUE(device.version.starts_with("OpenGL ES")) << device.version;
    EXPECT_FALSE(device.name.empty());
    EXPECT_FALSE(device.vendor.empty());
}
