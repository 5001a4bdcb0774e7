// A camera drawing into a render texture that the screen then shows, with a real GL context.
#include "engine/render/render_texture.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/sprite.h"
#include "engine/scene/object_table.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::Color32;
using engine::ObjectTable;
using engine::RenderTexture;
using render_testing::Near;
using render_testing::Show;

const Color32 kPaint{200, 40, 90, 255};
const Color32 kBlack{0, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};

// The screen is 64 × 32. A sprite of 10 × 10 world units in one colour stands at the origin, and a
// camera that sees exactly that square draws into a 16 × 16 texture, which a raw image shows on
// the left half of the screen. No camera draws onto the screen.
class RenderTextureDrawing : public render_testing::GlTest {
protected:
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    RenderTexture* target = nullptr;
    engine::CameraComponent* camera = nullptr;
    engine::RawImage* image = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        engine::UiSystem::Install(runtime);
        runtime.AddFrameHook(engine::FrameStage::Drawing, [this] { renderer->Render(); });

        auto* paint = ObjectTable::Create<engine::Texture2D>("paint", 2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) paint->SetPixel(x, y, kPaint);
        auto* sprite = ObjectTable::Create<engine::Sprite>("paint", *paint, engine::Rect{0, 0, 2, 2},
                                                           base::Vector2{0.5f, 0.5f}, 0.2f);
        engine::SceneObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>().SetSprite(sprite);

        target = ObjectTable::Create<RenderTexture>("view", 16, 16);
        camera = &engine::SceneObject::Create("Camera")->AddComponent<engine::CameraComponent>();
        camera->backgroundColor = {0, 0, 1, 1};
        camera->SetTargetTexture(target);

        auto* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* shown = engine::SceneObject::Create("Shown");
        auto& rect = engine::RectOf(*shown);
        rect.SetParent(&canvas->GetTransform(), false);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0.5f, 1});
        rect.SetSizeDelta({0, 0});
        image = &shown->AddComponent<engine::RawImage>();
        image->SetTexture(target);
    }

    void Frame() {
        clock.Advance(1.0 / 60);
        runtime.Step();
    }
};

// Guards against a target camera that draws onto the screen, or a texture sampled before (or
// without) what the camera drew into it.
TEST_F(RenderTextureDrawing, TheScreenShowsWhatTheCameraDrewIntoTheTexture) {
    Frame();
    EXPECT_TRUE(Near(PixelAt(16, 16), kPaint)) << Show(PixelAt(16, 16));
    EXPECT_EQ(PixelAt(56, 16), kBlack) << "the camera draws nothing onto the screen";

    // A released texture is drawn into afresh.
    target->Release();
    Frame();
    EXPECT_TRUE(Near(PixelAt(16, 16), kPaint)) << Show(PixelAt(16, 16));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Guards against a dangling target: once the texture is gone the camera draws onto the screen.
TEST_F(RenderTextureDrawing, ACameraWhoseTextureIsDestroyedDrawsOntoTheScreen) {
    Frame();
    runtime.DestroyNow(target);
    EXPECT_EQ(camera->TargetTexture(), nullptr);
    Frame();
    // The screen is twice as wide as tall, so the 10-unit sprite fills the middle half.
    EXPECT_TRUE(Near(PixelAt(40, 16), kPaint)) << Show(PixelAt(40, 16));
    EXPECT_EQ(PixelAt(60, 16), kBlue) << Show(PixelAt(60, 16));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RenderTextureDrawing, SidesOutsideOneToTheLimitAreRefused) {
    const std::pair<std::int32_t, std::int32_t> refused[] = {
        {0, 4}, {4, 0}, {-1, 4}, {RenderTexture::MaxSide() + 1, 1}, {1, RenderTexture::MaxSide() + 1}};
    for (const auto& [width, height] : refused)
        EXPECT_THROW(ObjectTable::Create<RenderTexture>("bad", width, height), base::ArgumentError)
            << width << " x " << height;
    EXPECT_EQ(ObjectTable::Create<RenderTexture>("long", RenderTexture::MaxSide(), 1)->Width(),
              RenderTexture::MaxSide());
}

}  // namespace
