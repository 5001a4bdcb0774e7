// The forwarding widgets, worked through the UI event system by synthetic touches.
#include "host/foundation/log_capture.h"
#include "widget_fixture.h"

#include "base/error.h"
#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "host/presentation/ui/image_listener.h"
#include "host/presentation/ui/ui_animation.h"
#include "host/presentation/ui/ui_custom_button.h"
#include "host/presentation/ui/ui_drag.h"
#include "host/presentation/ui/ui_keep_click_button.h"
#include "host/presentation/ui/ui_touch_event.h"

#include <string>
#include <vector>

using ui_testing::Finger;
using widget_testing::WidgetFixture;

namespace {

using Forwarders = WidgetFixture;
using Names = std::vector<std::string>;

// A finger at the screen's centre lands on an image placed at the canvas's centre.
constexpr base::Vector2 kCentre{400, 300};
constexpr base::Vector2 kAside{700, 550};

host::UITouchEvent::LuaOnPointerDownCallBack Note(Names& heard, const std::string& name) {
    return [&heard, name](engine::PointerEventData&) { heard.push_back(name); };
}

}  // namespace

// Guards against events wired to the wrong callback, and against an unset callback that runs
// or fails when the others were left out.
TEST_F(Forwarders, TouchEventCallsEachCallbackAndOnlyTheSetOnes) {
    auto& canvas = NewCanvas();
    auto& touch = NewImage(canvas, "Touch", {0, 0}, {100, 100}).Owner().AddComponent<host::UITouchEvent>();
    Names heard;
    touch.RegisterListener(Note(heard, "down"), Note(heard, "up"), Note(heard, "enter"), Note(heard, "exit"),
                           Note(heard, "click"), Note(heard, "move"));
    Finger finger{*this};
    finger.Down(kCentre);
    finger.Move(kCentre + base::Vector2{5, 0});
    finger.Up(kCentre + base::Vector2{5, 0});
    EXPECT_EQ(heard, (Names{"enter", "down", "move", "up", "click", "exit"}));

    heard.clear();
    touch.RegisterListener(nullptr, nullptr, nullptr, nullptr, Note(heard, "click"), nullptr);
    finger.Down(kCentre);
    finger.Move(kCentre + base::Vector2{5, 0});
    finger.Up(kCentre + base::Vector2{5, 0});
    EXPECT_EQ(heard, (Names{"click"}));
}

// Guards against an image left untouchable after the scripts turned its raycast off while held,
// and against its events leaking to a button above it.
TEST_F(Forwarders, ImageListenerRestoresItsRaycastTargetAndKeepsTheClick) {
    auto& canvas = NewCanvas();
    auto& panel = NewImage(canvas, "Panel", {0, 0}, {300, 300});
    auto& button = panel.Owner().AddComponent<engine::Button>();
    int buttonClicks = 0;
    button.onClick->AddListener([&] { ++buttonClicks; });
    auto& listener = NewRect(panel, "Slot", {0, 0}, {100, 100}).Owner().AddComponent<host::ImageListener>();
    std::vector<std::pair<std::string, bool>> heard;
    listener.SetClickDownCallback([&](engine::Image* image) {
        EXPECT_EQ(image, &listener);
        image->SetRaycastTarget(false);
        heard.emplace_back("down", image->RaycastTarget());
    });
    listener.SetClickUpCallback(
        [&](engine::Image* image) { heard.emplace_back("up", image->RaycastTarget()); });
    listener.SetClickExitCallback(
        [&](engine::Image* image) { heard.emplace_back("exit", image->RaycastTarget()); });
    Finger finger{*this};
    finger.Tap(kCentre);
    // With its raycast off the finger is over the panel now, so the image is left before the up.
    const std::vector<std::pair<std::string, bool>> expected{{"down", false}, {"exit", true}, {"up", true}};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(listener.RaycastTarget());

    listener.SetClickDownCallback(nullptr);
    finger.Tap(kCentre);
    EXPECT_EQ(buttonClicks, 0) << "the image takes the click itself";
}

// Guards against drag calls that do not reach the scripts, or arrive out of order.
TEST_F(Forwarders, DragAndAnimationEventsReachTheirCallbacks) {
    auto& canvas = NewCanvas();
    auto& drag = NewImage(canvas, "Drag", {0, 0}, {100, 100}).Owner().AddComponent<host::UIDrag>();
    Names heard;
    std::vector<float> dragX;
    drag.RegisterListener(
        Note(heard, "begin"),
        [&](engine::PointerEventData& data) {
            heard.push_back("drag");
            dragX.push_back(data.position.x);
        },
        Note(heard, "end"));
    Finger finger{*this};
    finger.Down(kCentre);
    finger.Move(kCentre + base::Vector2{30, 0});
    finger.Move(kCentre + base::Vector2{60, 0});
    finger.Up(kCentre + base::Vector2{60, 0});
    EXPECT_EQ(heard, (Names{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(dragX, (std::vector<float>{430, 460}));

    auto& animation = drag.Owner().AddComponent<host::UIAnimation>();
    std::vector<std::string> params;
    animation.AnimationCallBack("before");
    animation.RegisterListener([&](const std::string& param) { params.push_back(param); });
    animation.AnimationCallBack("hit");
    EXPECT_EQ(params, (std::vector<std::string>{"hit"}));
}

// The animator's clip events named AnimationCallBack reach the callback; other names do not.
TEST_F(Forwarders, UIAnimationHearsTheAnimatorsEvents) {
    auto& object = *engine::SceneObject::Create("Reel");
    object.AddComponent<engine::Animator>().SetController(engine::AnimatorController::FromJson(
        base::ParseJson(R"({"clips": [{"name": "spin", "length": 1, "events": [
            {"time": 0.1, "functionName": "AnimationCallBack", "stringParameter": "stop"},
            {"time": 0.2, "functionName": "Other", "stringParameter": "no"}]}],
            "layers": [{"defaultState": "spin", "states": [{"name": "spin", "clip": "spin"}]}]})",
                        "test"),
        "test"));
    std::vector<std::string> params;
    object.AddComponent<host::UIAnimation>().RegisterListener(
        [&](const std::string& param) { params.push_back(param); });
    for (int i = 0; i < 4; ++i) Frame(0.1);
    EXPECT_EQ(params, (std::vector<std::string>{"stop"}));
}

// Guards against a use after free when a callback destroys its own widget on the spot (the
// sanitizer run sees it), for each way a widget calls back.
TEST_F(Forwarders, AWidgetDestroyedByItsOwnCallbackIsSafe) {
    auto& canvas = NewCanvas();
    auto& touchImage = NewImage(canvas, "Touch", {-200, 0}, {100, 100});
    touchImage.Owner().AddComponent<host::UITouchEvent>().RegisterListener(
        [&](engine::PointerEventData&) { runtime.DestroyNow(&touchImage.Owner()); }, nullptr, nullptr,
        nullptr, nullptr, nullptr);
    auto& customImage = NewImage(canvas, "Custom", {0, 0}, {100, 100});
    auto& custom = customImage.Owner().AddComponent<host::UICustomButton>();
    custom.GetOnDown()->AddListener([&] { runtime.DestroyNow(&customImage.Owner()); });
    auto& keepImage = NewImage(canvas, "Keep", {200, 0}, {100, 100});
    keepImage.Owner().AddComponent<engine::Button>();
    keepImage.Owner().AddComponent<host::UIKeepClickButton>().RegisterButtonClickCallBack(
        nullptr, [&] { runtime.DestroyNow(&keepImage.Owner()); }, nullptr);

    const engine::Handle<engine::SceneObject> objects[] = {&touchImage.Owner(), &customImage.Owner(),
                                                           &keepImage.Owner()};
    const base::Vector2 points[] = {{200, 300}, {400, 300}, {600, 300}};
    for (std::size_t i = 0; i < 3; ++i) {
        Finger finger{*this, static_cast<std::int32_t>(i)};
        finger.Down(points[i]);
        Still();
        finger.Up(points[i]);
        EXPECT_FALSE(objects[i]) << i;
    }
}

// Guards against a failing script callback that ends the frame or silences the other handlers.
TEST_F(Forwarders, ACallbackThatThrowsIsLogged) {
    LogCapture log;
    auto& canvas = NewCanvas();
    auto& object = NewImage(canvas, "Touch", {0, 0}, {100, 100}).Owner();
    object.AddComponent<host::UITouchEvent>().RegisterListener(
        [](engine::PointerEventData&) { throw base::Error("script failed"); }, nullptr, nullptr, nullptr,
        nullptr, nullptr);
    auto& custom = object.AddComponent<host::UICustomButton>();
    int downs = 0;
    custom.GetOnDown()->AddListener([&] { ++downs; });
    auto& keep = object.AddComponent<host::UIKeepClickButton>();
    keep.RegisterButtonClickCallBack(
        nullptr, [] { throw base::Error("repeat failed"); }, nullptr);
    Finger finger{*this};
    finger.Down(kCentre);
    Still();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(log.Count("script failed"), 1u);
    EXPECT_GE(log.Count("repeat failed"), 1u);
    finger.Up(kAside);
}
