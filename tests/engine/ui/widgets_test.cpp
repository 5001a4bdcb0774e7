// Widgets worked by synthetic touches, layout groups, and widgets made from templates.
#include "ui_fixture.h"

#include "engine/content/instantiate.h"
#include "engine/content/template_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_components.h"

using ui_testing::Finger;
using ui_testing::UiFixture;

using Widgets = UiFixture;

// Guards against a slider that ignores where the finger is: press and drag set the value.
TEST_F(Widgets, SliderFollowsTheFinger) {
    auto& canvas = NewCanvas();
    auto& background = NewImage(canvas, "Slider", {0, 0}, {200, 20});  // x 300..500
    auto& slider = background.Owner().AddComponent<engine::Slider>();
    auto& fill = NewRect(background, "Fill", {0, 0}, {0, 0});
    slider.SetFillRect(&fill);
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    std::vector<float> heard;
    slider.onValueChanged->AddListener([&](float value) { heard.push_back(value); });
    Finger finger{*this};
    finger.Down({350, 300});
    EXPECT_EQ(slider.Value(), 3);  // 0.25 of 10, rounded
    finger.Move({452, 300});
    EXPECT_EQ(slider.Value(), 8);
    finger.Move({900, 300});
    finger.Up({900, 300});
    EXPECT_EQ(slider.Value(), 10);
    EXPECT_EQ(heard, (std::vector<float>{3, 8, 10}));
    EXPECT_EQ(fill.AnchorMax().x, 1);
}

// Guards against a group that lets two toggles be on, or lets the last one switch off.
TEST_F(Widgets, ToggleGroupKeepsOneOn) {
    auto& canvas = NewCanvas();
    auto& group = canvas.Owner().AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto& image = NewImage(canvas, "Toggle", {float(i) * 100 - 100, 0}, {80, 80});
        auto& toggle = image.Owner().AddComponent<engine::Toggle>();
        toggle.SetIsOn(i == 0);
        toggle.SetGroup(&group);
        toggles.push_back(&toggle);
    }
    int changes = 0;
    toggles[2]->onValueChanged->AddListener([&](bool) { ++changes; });
    Finger finger{*this};
    finger.Tap({500, 300});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(changes, 1);
    finger.Tap({500, 300});
    EXPECT_TRUE(toggles[2]->IsOn()) << "the only toggle on stays on";
    group.allowSwitchOff = true;
    finger.Tap({500, 300});
    EXPECT_FALSE(group.AnyTogglesOn());
}

// Guards against a scroll view that does not move its content, or does not spring back.
TEST_F(Widgets, ScrollViewMovesContentAndSpringsBack) {
    auto& canvas = NewCanvas();
    auto& view = NewImage(canvas, "View", {0, 0}, {200, 200});  // y 200..400
    auto& scroll = view.Owner().AddComponent<engine::ScrollRect>();
    auto& content = NewRect(view, "Content", {0, 0}, {200, 1000});
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 1000});
    scroll.SetContent(&content);
    scroll.horizontal = false;
    Frame();
    EXPECT_EQ(scroll.NormalizedPosition().y, 1);
    Finger finger{*this};
    finger.Down({400, 250});
    finger.Move({400, 300});
    finger.Move({400, 350});
    EXPECT_EQ(content.AnchoredPosition().y, 50) << "it follows from where the drag began, past the threshold";
    finger.Up({400, 350});
    EXPECT_LT(scroll.NormalizedPosition().y, 1);
    // Pulled past the top, it springs back within a second of frames.
    finger.Down({400, 350});
    for (float y = 300; y >= 100; y -= 50) finger.Move({400, y});
    finger.Up({400, 100});
    EXPECT_LT(content.AnchoredPosition().y, 0);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 0.01);
}

// Guards against wrong arithmetic in rows and columns: padding, spacing, alignment, sizes.
TEST_F(Widgets, LayoutGroupsPlaceChildren) {
    auto& canvas = NewCanvas();
    auto& row = NewRect(canvas, "Row", {0, 0}, {300, 100});
    auto& layout = row.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    layout.padding = {10, 10, 5, 5};
    layout.spacing = 20;
    layout.childAlignment = engine::ChildAlignment::MiddleCenter;
    layout.childForceExpandWidth = false;
    auto& a = NewRect(row, "A", {}, {50, 40});
    auto& b = NewRect(row, "B", {}, {70, 60});
    Frame();
    // Inner width 280, used 140: starts 70 in; centred vertically in 90.
    EXPECT_EQ(a.LaidOutRect().width, 50);
    EXPECT_EQ(a.localPosition.x, -150 + 10 + 70 + 25);
    EXPECT_EQ(b.localPosition.x, -150 + 10 + 70 + 50 + 20 + 35);
    EXPECT_EQ(a.localPosition.y, 0);
    EXPECT_EQ(layout.PreferredSize(), (base::Vector2{160, 70}));

    auto& column = NewRect(canvas, "Column", {0, 0}, {100, 300});
    auto& vertical = column.Owner().AddComponent<engine::VerticalLayoutGroup>();
    vertical.childControlWidth = vertical.childControlHeight = true;
    vertical.childForceExpandHeight = true;
    auto& c = NewRect(column, "C", {}, {10, 10});
    NewRect(column, "D", {}, {10, 10});
    Frame();
    EXPECT_EQ(c.LaidOutRect().width, 100) << "controlled and expanded across";
    EXPECT_EQ(c.LaidOutRect().height, 150) << "the free height shared";
    EXPECT_EQ(c.localPosition.y, 75);
}

// Guards against references that point into the template, or into the first copy, after
// instantiation: each copy's button must tint its own graphic.
TEST_F(Widgets, TemplateReferencesResolveInEachCopy) {
    engine::RegisterUiComponents();
    auto* popup = engine::TemplateReader::ReadTemplate(R"({
        "name": "Popup",
        "components": [{"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "Canvas"},
                       {"type": "GraphicRaycaster"}],
        "children": [
            {"name": "Close", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
                {"type": "Button", "targetGraphic": {"path": "Close/Face"}}],
             "children": [{"name": "Face", "components": [{"type": "Image", "color": [1, 0, 0]}]}]}
        ]})",
                                                       "popup.prefab");
    ASSERT_NE(popup, nullptr);
    auto& first = engine::Instantiate(*popup);
    auto& second = engine::Instantiate(*popup);
    const auto targetOf = [](engine::SceneObject& root) {
        return root.GetTransform().Find("Close")->Owner().GetComponent<engine::Button>()->TargetGraphic();
    };
    ASSERT_NE(targetOf(first), nullptr);
    EXPECT_EQ(&targetOf(first)->Owner(), &first.GetTransform().Find("Close/Face")->Owner());
    EXPECT_EQ(&targetOf(second)->Owner(), &second.GetTransform().Find("Close/Face")->Owner());
    EXPECT_TRUE(first.GetTransform().Is<engine::RectTransform>());
    // The copy's own root canvas spans the screen; its children keep their authored rectangles.
    EXPECT_EQ(engine::RectOf(first.GetTransform().Find("Close")->Owner()).SizeDelta(),
              (base::Vector2{100, 100}));
    Finger finger{*this};
    finger.Down({400, 300});
    EXPECT_EQ(targetOf(second)->Tint(), (base::Color{0.78f, 0.78f, 0.78f, 1}))
        << "the topmost popup is pressed";
    EXPECT_EQ(targetOf(first)->Tint(), (base::Color{1, 1, 1, 1}));
}
