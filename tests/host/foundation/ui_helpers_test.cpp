// The scene-object and screen helpers that work on canvases, cameras and UI raycasts.
#include "engine/ui/ui_fixture.h"

#include "engine/ui/camera_component.h"
#include "host/foundation/base_utils.h"
#include "host/foundation/game_utility_graphics.h"
#include "host/foundation/object_utils.h"

#include <functional>

using host::GameUtilityGraphics;
using host::ObjectUtils;
using ui_testing::UiFixture;

using UiHelpers = UiFixture;

// Guards against a canvas that keeps sorting with its parent, a raycaster added (or left out)
// by the wrong form, and a negative order that leaves the canvas behind.
TEST_F(UiHelpers, SetOrderGivesAnOwnSortingCanvasAndANegativeOrderRemovesIt) {
    const struct {
        const char* name;
        std::function<void(engine::SceneObject*, int)> setOrder;
        bool raycaster;
    } forms[] = {{"ObjectUtils.SetOrder", ObjectUtils::SetOrder, false},
                 {"BaseUtils.SetOrder", host::BaseUtils::SetOrder, false},
                 {"SetOrderRaycast", ObjectUtils::SetOrderRaycast, true}};
    for (const auto& form : forms) {
        auto& root = NewCanvas();
        auto& popup = NewRect(root, "Popup", {0, 0}, {100, 100}).Owner();
        form.setOrder(&popup, 7);
        auto* canvas = popup.GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << form.name;
        EXPECT_TRUE(canvas->OverrideSorting()) << form.name;
        EXPECT_EQ(canvas->SortingOrder(), 7) << form.name;
        EXPECT_EQ(popup.GetComponent<engine::GraphicRaycaster>() != nullptr, form.raycaster) << form.name;
        form.setOrder(&popup, 2);
        EXPECT_EQ(popup.GetComponent<engine::Canvas>(), canvas) << "the canvas there is reused";
        ObjectUtils::TryGetCmpt<engine::GraphicRaycaster>(popup);
        form.setOrder(&popup, -1);
        Frame();
        EXPECT_EQ(popup.GetComponent<engine::Canvas>(), nullptr) << form.name;
        EXPECT_EQ(popup.GetComponent<engine::GraphicRaycaster>(), nullptr) << form.name;
        form.setOrder(&popup, -1);  // nothing left to remove
        form.setOrder(nullptr, 3);
        Frame();
    }
}

// Guards against raycast results out of order, hits through a canvas without a raycaster, and
// an answer when there is no event system to raycast for.
TEST_F(UiHelpers, RayCastAllUIGivesHitsTopmostFirst) {
    auto& canvas = NewCanvas();
    auto& below = NewImage(canvas, "Below", {0, 0}, {200, 200});
    auto& above = NewImage(canvas, "Above", {0, 0}, {100, 100});
    auto& unseen = engine::SceneObject::Create("NoRaycaster")->AddComponent<engine::Canvas>();
    unseen.SetSortingOrder(5);
    NewImage(unseen, "Hidden", {0, 0}, {400, 400});
    Frame();
    const auto hits = GameUtilityGraphics::RayCastAllUI({400, 300, 0});
    ASSERT_TRUE(hits);
    EXPECT_EQ(*hits, (std::vector<engine::SceneObject*>{&above.Owner(), &below.Owner()}));
    EXPECT_EQ(GameUtilityGraphics::uiRaycastResultCache.size(), 2u);
    EXPECT_TRUE(GameUtilityGraphics::IsScreenPositionOverUI({400, 300}));
    EXPECT_FALSE(GameUtilityGraphics::IsScreenPositionOverUI({10, 10}));
    EXPECT_TRUE(GameUtilityGraphics::uiRaycastResultCache.empty());
    EXPECT_EQ(GameUtilityGraphics::RayCastAllUI({10, 10, 0}), std::vector<engine::SceneObject*>{});

    runtime.DestroyNow(engine::EventSystem::Current());
    EXPECT_EQ(GameUtilityGraphics::RayCastAllUI({400, 300, 0}), std::nullopt);
    EXPECT_FALSE(GameUtilityGraphics::IsScreenPositionOverUI({400, 300}));
}

// Guards against halving an odd screen size in floating point (540.5 instead of 540) and a
// scale factor left out.
TEST(ScreenPlacement, OffsetsFromTheWholePixelCentreOfTheScreen) {
    engine::ManualClock clock;
    engine::Runtime runtime{clock};
    engine::UiSystem::Instance().SetScreenSize(1081, 1921);
    auto& camera = engine::SceneObject::Create("UICamera")->AddComponent<engine::CameraComponent>();
    auto& target = *engine::SceneObject::Create("Target");
    target.GetTransform().localPosition = {0, 0, 0};  // the camera's centre: pixel (540.5, 960.5)
    auto& marker = engine::RectOf(*engine::SceneObject::Create("Marker"));
    ObjectUtils::SetScreenPosByWorldPos(target.GetTransform(), marker, camera, 1);
    EXPECT_EQ(marker.AnchoredPosition(), (base::Vector2{0.5f, 0.5f}));
    ObjectUtils::SetScreenPosByWorldPos(target.GetTransform(), marker, camera, 0.5f);
    EXPECT_EQ(ObjectUtils::cachePos, (base::Vector2{1, 1}));
    EXPECT_EQ(marker.AnchoredPosition(), ObjectUtils::cachePos);
}
