// Pointer events from synthetic touches: raycast order, filters, clicks, drags and bubbling.
#include "ui_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_mask.h"

#include <string>

using ui_testing::Finger;
using ui_testing::UiFixture;

namespace {

// Writes down every pointer event it receives.
struct Recorder : engine::Component,
                  engine::PointerDownHandler,
                  engine::PointerUpHandler,
                  engine::PointerClickHandler,
                  engine::PointerEnterHandler,
                  engine::PointerExitHandler,
                  engine::InitializePotentialDragHandler,
                  engine::BeginDragHandler,
                  engine::DragHandler,
                  engine::EndDragHandler {
    REELHOST_OBJECT(Recorder, engine::Component)
    std::string log;
    void Note(const char* what) { log += log.empty() ? what : std::string(" ") + what; }
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData& data) override {
        Note(data.clickCount == 2 ? "double" : "click");
    }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnInitializePotentialDrag(engine::PointerEventData&) override { Note("init"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("end"); }
};

// Lets rays through the left half of its object's screen area.
struct LeftHalfHole : engine::Component, engine::RaycastFilter {
    REELHOST_OBJECT(LeftHalfHole, engine::Component)
    bool IsRaycastLocationValid(base::Vector2 point, engine::CameraComponent*) override {
        return point.x >= 400;
    }
};

}  // namespace

using Events = UiFixture;

// Guards against hits in the wrong order or through filters, masks and non-targets.
TEST_F(Events, RaycastsGiveTopmostFirstAndHonourFiltersAndMasks) {
    auto& canvas = NewCanvas();  // screen centre (400, 300)
    auto& bottom = NewImage(canvas, "Bottom", {0, 0}, {200, 200});
    auto& top = NewImage(canvas, "Top", {0, 0}, {100, 100});
    auto& ghost = NewImage(canvas, "Ghost", {0, 0}, {300, 300});
    ghost.SetRaycastTarget(false);
    Frame();
    const auto names = [](base::Vector2 at) {
        std::string text;
        for (const auto& hit : engine::UiSystem::Instance().Raycast(at)) text += hit.object->Name() + " ";
        return text;
    };
    EXPECT_EQ(names({400, 300}), "Top Bottom ");
    EXPECT_EQ(names({480, 300}), "Bottom ");
    EXPECT_EQ(names({10, 10}), "");

    top.Owner().AddComponent<LeftHalfHole>();
    EXPECT_EQ(names({390, 300}), "Bottom ") << "the filter lets the ray through";
    EXPECT_EQ(names({410, 300}), "Top Bottom ");

    auto& mask = NewRect(canvas, "Mask", {0, 0}, {20, 20});
    mask.Owner().AddComponent<engine::RectMask>();
    NewImage(mask, "Masked", {0, 0}, {400, 400});
    EXPECT_EQ(names({400, 300}).substr(0, 7), "Masked ");
    EXPECT_EQ(names({460, 300}), "Bottom ") << "outside the mask the masked image is not hit";
    (void)bottom;
}

// Guards against a broken press sequence: down, up and click go to the pressed object, a second
// quick tap counts double, and releasing elsewhere gives no click.
TEST_F(Events, TapsClickAndReleasingElsewhereDoesNot) {
    auto& canvas = NewCanvas();
    auto& image = NewImage(canvas, "Target", {0, 0}, {100, 100});
    auto& recorder = image.Owner().AddComponent<Recorder>();
    Finger finger{*this};
    finger.Tap({400, 300});
    EXPECT_EQ(recorder.log, "enter down init up click exit");
    recorder.log.clear();
    clock.Advance(0.1);
    finger.Tap({400, 300});
    EXPECT_EQ(recorder.log, "enter down init up double exit");
    recorder.log.clear();
    clock.Advance(1);
    finger.Down({400, 300});
    finger.Move({700, 300});
    finger.Up({700, 300});
    EXPECT_EQ(recorder.log.find("click"), std::string::npos) << recorder.log;
}

// Guards against drags that start too early or never end, and a click after a drag.
TEST_F(Events, DragsStartPastTheThresholdAndEndOnRelease) {
    auto& canvas = NewCanvas();
    auto& image = NewImage(canvas, "Target", {0, 0}, {300, 300});
    auto& recorder = image.Owner().AddComponent<Recorder>();
    Finger finger{*this};
    finger.Down({400, 300});
    finger.Move({405, 300});
    EXPECT_EQ(recorder.log, "enter down init");
    finger.Move({430, 300});
    finger.Move({440, 300});
    finger.Up({440, 300});
    EXPECT_EQ(recorder.log, "enter down init begin drag drag up end exit");
}

// Guards against events that stop at the hit object: a handler above it takes them.
TEST_F(Events, EventsBubbleToTheNearestHandler) {
    auto& canvas = NewCanvas();
    auto& panel = NewRect(canvas, "Panel", {0, 0}, {300, 300});
    auto& recorder = panel.Owner().AddComponent<Recorder>();
    NewImage(panel, "Icon", {0, 0}, {50, 50});
    Finger{*this}.Tap({400, 300});
    EXPECT_EQ(recorder.log, "enter down init up click exit");
}

// Guards against use after free when a click destroys its own button, and against a throwing
// listener stopping the others.
TEST_F(Events, AButtonDestroyedByItsOwnClickIsSafe) {
    auto& canvas = NewCanvas();
    auto& image = NewImage(canvas, "Close", {0, 0}, {100, 100});
    auto& button = image.Owner().AddComponent<engine::Button>();
    int calls = 0;
    auto* object = &image.Owner();
    button.onClick->AddListener([&] { throw std::runtime_error("listener failed"); });
    button.onClick->AddListener([&] {
        ++calls;
        engine::Runtime::Current().DestroyNow(object);
    });
    button.onClick->AddListener([&] { ++calls; });
    Finger finger{*this};
    finger.Tap({400, 300});
    EXPECT_EQ(calls, 2);
    finger.Tap({400, 300});
    EXPECT_EQ(calls, 2);
}

// Guards against a button that ignores its state: not interactable, no click and the disabled tint.
TEST_F(Events, AnInteractableButtonClicksAndTintsItsTarget) {
    auto& canvas = NewCanvas();
    auto& image = NewImage(canvas, "Ok", {0, 0}, {100, 100});
    auto& button = image.Owner().AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick->AddListener([&] { ++clicks; });
    Finger finger{*this};
    finger.Down({400, 300});
    EXPECT_EQ(image.Tint(), button.colors.pressedColor);
    finger.Up({400, 300});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    EXPECT_EQ(image.Tint(), button.colors.disabledColor);
    finger.Tap({400, 300});
    EXPECT_EQ(clicks, 1);
}

namespace {

// Writes down hover events, and moves once per run of moves.
struct HoverRecorder : engine::Component,
                       engine::PointerEnterHandler,
                       engine::PointerExitHandler,
                       engine::PointerMoveHandler,
                       engine::PointerDownHandler,
                       engine::PointerUpHandler {
    REELHOST_OBJECT(HoverRecorder, engine::Component)
    std::string log;
    void Note(const char* what) {
        if (log.size() >= 4 && log.ends_with(what)) return;
        log += log.empty() ? what : std::string(" ") + what;
    }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnPointerMove(engine::PointerEventData&) override { Note("move"); }
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
};

}  // namespace

// A desktop mouse with no button held hovers: it enters, moves over and leaves objects, and a
// press and release in between neither repeat nor lose the hover. Leaving the window exits.
TEST_F(Events, AHoveringMouseEntersMovesAndExits) {
    auto& canvas = NewCanvas();
    auto& recorder = NewImage(canvas, "Target", {0, 0}, {100, 100}).Owner().AddComponent<HoverRecorder>();
    auto& input = engine::Input::Current();
    const auto mouse = [&](base::Vector2 at) {
        input.BeginFrame();
        input.SetMousePosition(at);
        input.SetMouseOver(true);
        Frame();
    };
    mouse({100, 300});
    EXPECT_EQ(recorder.log, "");
    mouse({390, 300});
    mouse({400, 310});
    mouse({700, 300});
    EXPECT_EQ(recorder.log, "enter move exit");
    recorder.log.clear();
    mouse({400, 300});
    Finger finger{*this};
    finger.Tap({400, 300});
    mouse({405, 300});
    EXPECT_EQ(recorder.log, "enter move down up move");
    recorder.log.clear();
    input.BeginFrame();
    input.SetMouseOver(false);
    Frame();
    EXPECT_EQ(recorder.log, "exit");
}
