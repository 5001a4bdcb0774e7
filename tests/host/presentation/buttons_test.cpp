// The custom button, the press-scale feedback and hold-to-repeat, worked by synthetic touches.
#include "widget_fixture.h"

#include "engine/device/platform.h"
#include "engine/ui/button.h"
#include "host/presentation/ui/ui_button_scale.h"
#include "host/presentation/ui/ui_custom_button.h"
#include "host/presentation/ui/ui_keep_click_button.h"
#include "support/temp_folder.h"

#include <optional>
#include <vector>

using ui_testing::Finger;
using widget_testing::WidgetFixture;

namespace {

constexpr base::Vector2 kCentre{400, 300};
constexpr base::Vector2 kAside{700, 550};

struct Buttons : WidgetFixture {
    engine::SceneObject& NewButtonObject() {
        return NewImage(NewCanvas(), "Button", {0, 0}, {100, 100}).Owner();
    }
};

struct Counter {
    int count = 0;
    auto Listener() {
        return [this] { ++count; };
    }
};

}  // namespace

// Guards against a held button that lets go, or keeps firing its held event, while it is not
// interactable.
TEST_F(Buttons, CustomButtonMadeNonInteractableWhileHeldStaysPressedAndPauses) {
    auto& button = NewButtonObject().AddComponent<host::UICustomButton>();
    Counter downs, ups, presses;
    button.GetOnDown()->AddListener(downs.Listener());
    button.GetOnUp()->AddListener(ups.Listener());
    button.GetOnPress()->AddListener(presses.Listener());
    Finger finger{*this};
    finger.Down(kCentre);
    EXPECT_TRUE(button.IsPress());
    EXPECT_EQ(button.EventData().position, kCentre);
    Still();
    Still();
    const int heldFrames = presses.count;
    EXPECT_GE(heldFrames, 2);

    button.SetInteractable(false);
    Still();
    finger.Up(kCentre);
    Still();
    EXPECT_TRUE(button.IsPress()) << "the release was not let through";
    EXPECT_EQ(ups.count, 0);
    EXPECT_EQ(presses.count, heldFrames);

    button.SetInteractable(true);
    Still();
    EXPECT_EQ(presses.count, heldFrames + 1) << "the held event resumes";
    finger.Tap(kCentre);
    EXPECT_FALSE(button.IsPress());
    EXPECT_EQ(ups.count, 1);
    EXPECT_EQ(downs.count, 2);
    const int afterRelease = presses.count;
    Still();
    EXPECT_EQ(presses.count, afterRelease);
}

// Guards against feedback that ignores its governing button, or springs back when that button
// was made non-interactable during the press.
TEST_F(Buttons, ButtonScaleFollowsItsGoverningButton) {
    for (const auto type :
         {host::UIButtonScale::ButtonType::Button, host::UIButtonScale::ButtonType::CustomButton}) {
        auto& object = NewButtonObject();
        engine::Selectable* governing = nullptr;
        if (type == host::UIButtonScale::ButtonType::Button)
            governing = &object.AddComponent<engine::Button>();
        else
            governing = &object.AddComponent<host::UICustomButton>();
        auto& scale = object.AddComponent<host::UIButtonScale>();
        scale.mButtonType = type;
        const auto& pose = object.GetTransform().localScale;
        Finger finger{*this};
        finger.Down(kCentre);
        EXPECT_EQ(pose, scale.maxV3);
        finger.Up(kCentre);
        EXPECT_EQ(pose, scale.NoneV3);

        finger.Down(kCentre);
        governing->SetInteractable(false);
        finger.Up(kCentre);
        EXPECT_EQ(pose, scale.maxV3) << "the release of a non-interactable button leaves it pressed";
        runtime.DestroyNow(&object.GetTransform().Parent()->Owner());
    }
}

namespace {

struct Hold {
    std::vector<std::int64_t> repeats;
    std::vector<std::int64_t> ends;
};

}  // namespace

// Guards against wrong repeat intervals (the first at once, then half the limit, halving) and a
// limit that does not end the hold with the button-up call.
TEST_F(Buttons, KeepClickRepeatsUpToItsLimitThenEnds) {
    const struct {
        std::int32_t maxCallbackTimes;
        std::vector<std::int64_t> repeats;  // frames after the first one of the hold
    } cases[] = {{3, {0, 13, 20}}, {0, {}}};
    for (const auto& c : cases) {
        auto& object = NewButtonObject();
        object.AddComponent<engine::Button>();
        auto& keep = object.AddComponent<host::UIKeepClickButton>();
        keep.maxCallbackTimes = c.maxCallbackTimes;
        Hold hold;
        keep.RegisterButtonClickCallBack(
            nullptr, [&] { hold.repeats.push_back(runtime.FrameCount()); },
            [&] { hold.ends.push_back(runtime.FrameCount()); });
        Finger finger{*this};
        finger.Down(kCentre);
        const auto start = runtime.FrameCount();
        for (int i = 0; i < 40 && hold.ends.empty(); ++i) Still();
        std::vector<std::int64_t> relative;
        for (const auto frame : hold.repeats) relative.push_back(frame - start);
        EXPECT_EQ(relative, c.repeats) << c.maxCallbackTimes;
        ASSERT_EQ(hold.ends.size(), 1u) << c.maxCallbackTimes;
        EXPECT_EQ(hold.ends[0] - start, c.repeats.empty() ? 0 : c.repeats.back() + 1);
        EXPECT_FALSE(keep.IsPressed());
        EXPECT_EQ(keep.CallbackTimes(), 0);
        finger.Up(kCentre);
        runtime.DestroyNow(&object.GetTransform().Parent()->Owner());
    }
}

// Guards against a phone's hold that calls the button-up callback when the finger lifts outside
// the button (only a click, inside, does), or keeps repeating after the finger is gone.
TEST_F(Buttons, KeepClickOnAPhoneEndsSilentlyWhenReleasedOutside) {
    testing_support::TempFolder folder;
    engine::Platform phone(engine::DeviceProfile{.platform = engine::RuntimePlatform::Android},
                           engine::AppPaths{.builtin = folder.Path(), .appData = folder.Path()});
    engine::Platform::Install(&phone);
    const struct {
        base::Vector2 release;
        int ends;
    } cases[] = {{kCentre, 1}, {kAside, 0}};
    for (const auto& c : cases) {
        auto& object = NewButtonObject();
        object.AddComponent<engine::Button>();
        auto& keep = object.AddComponent<host::UIKeepClickButton>();
        Counter repeats, ends;
        keep.RegisterButtonClickCallBack(nullptr, repeats.Listener(), ends.Listener());
        Finger finger{*this};
        finger.Down(kCentre);
        Still();
        EXPECT_TRUE(keep.IsPressed());
        finger.Up(c.release);
        const int repeated = repeats.count;
        for (int i = 0; i < 30; ++i) Still();
        EXPECT_FALSE(keep.IsPressed());
        EXPECT_EQ(ends.count, c.ends) << c.release.x;
        EXPECT_EQ(repeats.count, repeated) << "no repeats once the finger is gone";
        runtime.DestroyNow(&object.GetTransform().Parent()->Owner());
    }
    engine::Platform::Install(nullptr);
}
