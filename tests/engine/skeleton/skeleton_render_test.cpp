// The sample's mascot drawn through a real GL context without a display: it stands posed, it moves
// from one frame to the next, and a marker bound to its badge bone moves with it.
#include "base/files.h"
#include "engine/app/clock.h"
#include "engine/app/runtime.h"
#include "engine/render/gl_fixture.h"
#include "engine/scene/object_table.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/skeleton_components.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

namespace {

using render_testing::Near;
using render_testing::Show;

constexpr std::int32_t kSize = 128;
constexpr float kUnit = 40;                       // UI pixels per skeleton unit
// Measured from the bottom left with y upwards, as UI positions are; PixelAt does the flip to
// image rows.
constexpr base::Vector2 kRoot{kSize / 2.0f, 24};  // the skeleton's origin on screen
const engine::Color32 kMarker{0, 255, 0, 255};
const engine::Color32 kBody{240, 130, 40, 255};

// Members are destroyed in reverse order, so the renderer goes before the window whose GL context
// it draws with, and the runtime before the clock it reads. The backend and graphic pointers own
// nothing.
struct MascotFrames : ::testing::Test {
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    std::unique_ptr<engine::GlWindow> window;
    engine::GlBackend* backend = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    engine::SkeletonGraphic* graphic = nullptr;

    void SetUp() override {
        // Has to be set before the window is created, because SDL picks its video driver when
        // video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window = std::make_unique<engine::GlWindow>(
                engine::WindowOptions{.screenWidth = kSize, .screenHeight = kSize, .offscreen = true});
        } catch (const std::exception& e) {
            // Skipping in SetUp also keeps the test body from running, so the null pointers above
            // are not touched on a machine without GL.
            GTEST_SKIP() << "no offscreen OpenGL ES 3 context on this machine: " << e.what();
        }
        auto gl = std::make_unique<engine::GlBackend>(kSize, kSize);
        // The plain pointer is taken before ownership moves to the renderer; reading pixels back
        // needs it later.
        backend = gl.get();
        renderer = std::make_unique<engine::Renderer>(std::move(gl), kSize, kSize);
        engine::UiSystem::Install(runtime);
        // Drawing is part of every runtime step, so a step leaves a finished picture to read.
        runtime.AddFrameHook(engine::FrameStage::Drawing, [this] { renderer->Render(); });
        engine::RegisterSkeletonComponents();

        const std::filesystem::path folder = std::filesystem::path(REELHOST_SAMPLE) /
                                             "Assets/HotAssets/HotRes/Packages/slotsbase/Spines/Mascot";
        auto* asset = engine::SkeletonDataAsset::Load(
            "mascot", base::ReadFileText(folder / "Mascot_SkeletonData.asset"));
        asset->SetTexture(engine::Texture2D::Decode("mascot", base::ReadFileBytes(folder / "Mascot.png")));

        auto* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* mascot = engine::SceneObject::Create("Mascot");
        auto& rect = engine::RectOf(*mascot);
        rect.SetParent(&canvas->GetTransform(), false);
        // The position counts from the canvas centre at 64, so 24 - 64 = -40 puts the skeleton's
        // origin at the height kRoot gives.
        rect.SetAnchoredPosition({0, kRoot.y - kSize / 2.0f});
        graphic = &mascot->AddComponent<engine::SkeletonGraphic>();
        graphic->pixelsPerUnit = kUnit;
        graphic->startingAnimation = "idle";
        graphic->SetSkeletonDataAsset(asset);

        auto* marker = engine::SceneObject::Create("Marker");
        auto& markerRect = engine::RectOf(*marker);
        // As a child of the mascot, the marker is drawn over it and can take the bone's pose as
        // its local position.
        markerRect.SetParent(&rect, false);
        markerRect.SetSizeDelta({6, 6});
        marker->AddComponent<engine::Image>().SetColor({0, 1, 0, 1});
        auto& follower = marker->AddComponent<engine::BoneFollower>();
        follower.SetSkeletonComponent(graphic);
        follower.SetBone("badge");
    }

    std::vector<std::uint8_t> Pixels() {
        std::int32_t w = 0, h = 0;
        return backend->ReadPixels(w, h);
    }
    engine::Color32 PixelAt(base::Vector2 at) {
        const auto pixels = Pixels();
        // Fractions are cut off and nothing is clamped, so the point must lie within the 128 by
        // 128 picture.
        const auto x = static_cast<std::size_t>(at.x), y = static_cast<std::size_t>(at.y);
        // Rows are stored from the top, four bytes a pixel, while y counts up from the bottom. For
        // (64, 24) the row is 127 - 24 = 103 and the index is (103 * 128 + 64) * 4 = 52992.
        const auto i = ((kSize - 1 - y) * kSize + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // Repeats the layout's arithmetic from the live pose: a bone at (0.5, 2) lands at (64 + 20, 24
    // + 80) = (84, 104). It holds as long as the mascot's rectangle is neither scaled nor moved.
    base::Vector2 OnScreen(const char* bone) {
        const auto& posed = *graphic->GetSkeleton()->FindBone(bone);
        return {kRoot.x + posed.worldX * kUnit, kRoot.y + posed.worldY * kUnit};
    }
};

TEST_F(MascotFrames, ThePoseMovesAndTheMarkerRidesTheBadge) {
    clock.Advance(1.0 / 60);
    runtime.Step();
    runtime.Step();  // the follower initialises in the first late update and follows from the next
    // Copied out now because the later steps draw over the same picture.
    const auto first = Pixels();
    const auto badgeBefore = OnScreen("badge");
    EXPECT_TRUE(Near(PixelAt(badgeBefore), kMarker)) << Show(PixelAt(badgeBefore));
    const auto belly = OnScreen("body") + base::Vector2{8, 8};  // clear of the badge, arms and head
    EXPECT_TRUE(Near(PixelAt(belly), kBody)) << Show(PixelAt(belly));

    for (int i = 0; i < 4; ++i) {  // a second on: the top of the bob, the arms turned out
        clock.Advance(0.25);
        runtime.Step();
    }
    const auto second = Pixels();
    const auto badgeAfter = OnScreen("badge");
    // The bone itself must have risen by more than 5 pixels. Otherwise a marker that had stayed
    // put could still cover the point checked next.
    EXPECT_GT(badgeAfter.y, badgeBefore.y + 5);
    EXPECT_TRUE(Near(PixelAt(badgeAfter), kMarker)) << Show(PixelAt(badgeAfter));
    std::size_t changed = 0;
    // Counts pixels whose red or green differs; blue and alpha are left out.
    for (std::size_t i = 0; i < first.size(); i += 4)
        changed += first[i] != second[i] || first[i + 1] != second[i + 1];
    // A 6 by 6 marker that moves clear of its old place changes about 36 + 36 = 72 pixels, so
    // passing 100 takes movement of the mascot too.
    EXPECT_GT(changed, 100u);
}

}  // namespace
