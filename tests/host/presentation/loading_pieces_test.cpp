// The loading screen's canvas fit and its exchangeable background.
#include "widget_fixture.h"

#include "base/files.h"
#include "engine/device/platform.h"
#include "engine/render/image_codec.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "host/presentation/loading/canvas_fit.h"
#include "host/presentation/loading/loading_background.h"
#include "support/temp_folder.h"

#include <vector>

using widget_testing::WidgetFixture;

// The design's aspect is 720 / 1280 = 0.5625. A screen of 1080 x 1900 has about 0.568, close
// enough to scale by width: 1080 / 720 = 1.5, where the height would give about 1.48. At 1440 x
// 1920 the aspect is 0.75, so the height decides: 1920 / 1280 = 1.5, where the width would give 2.
TEST(CanvasFit, WidthUnlessTheScreenIsWider) {
    struct Case {
        float width, height, scale;
    };
    // The design is 720 x 1280.
    for (const auto& c : {Case{1080, 1920, 1.5f},     // the design's aspect
                          Case{1080, 1900, 1.5f},     // within 0.02 of it: by the width
                          Case{900, 1920, 1.25f},     // narrower: by the width
                          Case{1440, 1920, 1.5f}}) {  // wider: by the height
        SCOPED_TRACE(c.width);
        EXPECT_FLOAT_EQ(host::CanvasFitScale(720, 1280, c.width, c.height), c.scale);
    }
}

namespace {

struct LoadingBackground : WidgetFixture {
    testing_support::TempFolder folder;
    engine::Platform phone{engine::DeviceProfile{},
                           engine::AppPaths{.data = folder.Path(), .persistent = folder / "files"}};
    host::ChangeLodingBgAndTitle* changer = nullptr;
    engine::Image *background = nullptr, *extra = nullptr;

    // The platform is installed before any test body runs, and the destructor takes it out again
    // while the phone member is still alive.
    LoadingBackground() {
        engine::Platform::Install(&phone);
        std::filesystem::create_directories(folder / "files");
        auto& canvas = NewCanvas();
        background = &NewImage(canvas, "Bg", {0, 0}, {100, 100});
        extra = &NewImage(canvas, "LogoExtra", {0, 0}, {100, 100});
    }
    ~LoadingBackground() override { engine::Platform::Install(nullptr); }

    void Picture(const std::string& name, int width, int height) {
        const std::vector<engine::Color32> pixels(static_cast<std::size_t>(width * height),
                                                  {200, 10, 10, 255});
        base::WriteFileAtomically(folder / "files" / name, engine::EncodePng(width, height, pixels));
    }
    // The saved names and both image references are set before the frame runs, so the component
    // finds them when it does its work there.
    void Run(const std::string& saved) {
        phone.GetPreferences().SetString("currentLoadingBgKey", saved);
        auto* object = engine::SceneObject::Create("LoadingBackground");
        changer = &object->AddComponent<host::ChangeLodingBgAndTitle>();
        changer->ImageBg.Set(background);
        changer->ImageLogoExtra.Set(extra);
        Frame();
    }
};

}  // namespace

TEST_F(LoadingBackground, NothingStoredLeavesBothAlone) {
    Run("");
    EXPECT_EQ(background->GetSprite(), nullptr);
    EXPECT_TRUE(extra->Owner().ActiveSelf());
}

// With no second name there is nothing to show as the extra logo, so it is switched off and not
// left with its old look.
TEST_F(LoadingBackground, OneNameChangesTheBackgroundAndHidesTheExtraLogo) {
    Picture("bg.png", 8, 4);
    Run("bg.png");
    ASSERT_NE(background->GetSprite(), nullptr);
    EXPECT_FALSE(extra->Owner().ActiveSelf());
}

// The names are split at the semicolon: the first is the background, the second the extra logo.
// The logo's rect goes from 100 x 100 to the picture's 30 x 20 and is then scaled by 0.8, so it
// covers 24 x 16 units of its parent.
TEST_F(LoadingBackground, TwoNamesShowTheExtraLogoAtItsOwnSize) {
    Picture("bg.png", 8, 4);
    Picture("logo.png", 30, 20);
    Run("bg.png;logo.png");
    ASSERT_NE(extra->GetSprite(), nullptr);
    EXPECT_TRUE(extra->Owner().ActiveSelf());
    EXPECT_EQ(engine::RectOf(extra->Owner()).SizeDelta(), (base::Vector2{30, 20}));
    EXPECT_FLOAT_EQ(extra->GetTransform().localScale.x, 0.8f);
}

// The missing background does not keep the second name from being handled: the logo is hidden
// first and, with no picture to show, stays hidden.
TEST_F(LoadingBackground, AMissingPictureChangesNothing) {
    Run("gone.png;also-gone.png");
    EXPECT_EQ(background->GetSprite(), nullptr);
    EXPECT_FALSE(extra->Owner().ActiveSelf());  // hidden as soon as the extra logo is looked at
}
