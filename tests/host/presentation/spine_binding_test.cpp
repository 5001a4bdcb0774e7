/*
 * Exercises tying UI objects to slots and bones of a skeleton graphic, both through SpineManager's
 * static calls and by driving SlotFollowerGraphic directly. The fixture gives each case a canvas
 * and the same small skeleton asset, and the cases then advance time with Frame(), because
 * followers move their objects in a frame's update and not when they are bound. SpineManager keeps
 * its bindings and remembered scales in static state, so the fixture clears it before a case
 * starts.
 */
#include "base/error.h"
#include "engine/scene/object_table.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/skeleton_components.h"
#include "engine/skeleton/skeleton_fixture.h"
#include "engine/ui/label.h"
#include "host/presentation/skeleton/slot_follower_graphic.h"
#include "host/presentation/skeleton/spine_manager.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

namespace {

using host::SlotFollowerGraphic;
using host::SpineManager;

struct SpineBinding : widget_testing::WidgetFixture {
    engine::SkeletonDataAsset* asset = engine::SkeletonDataAsset::Load("arm", skeleton_testing::kArm);
    engine::Canvas& canvas = NewCanvas();

    SpineBinding() {
        engine::RegisterSkeletonComponents();
        asset->SetTexture(engine::ObjectTable::Create<engine::Texture2D>("arm", 64, 32));
        SpineManager::Clear();
    }

    engine::SkeletonGraphic& NewSkeleton(engine::Component& parent, const char* animation) {
        auto& object = NewRect(parent, "arm", {0, 0}, {100, 100}).Owner();
        auto& graphic = object.AddComponent<engine::SkeletonGraphic>();
        // The animation name goes in before the asset, so it is already there whenever the graphic
        // builds its animation state.
        graphic.startingAnimation = animation;
        graphic.SetSkeletonDataAsset(asset);
        return graphic;
    }
    engine::Label& NewLabel(const char* name) {
        return NewRect(canvas, name, {300, 0}, {50, 20}).Owner().AddComponent<engine::Label>();
    }
};

// The hand bone stands at (1, 1) of the arm skeleton; the "blink" animation fades the hand slot out.
TEST_F(SpineBinding, ALabelBoundToASlotFollowsItsBoneAndTakesItsAlpha) {
    auto& graphic = NewSkeleton(canvas, "blink");
    auto& label = NewLabel("price");
    SpineManager::BindToSpineSlot(label.Owner(), graphic.Owner(), "hand", true);
    // One frame sets the follower up and 30 more of 1/60 s make the half second.
    for (int i = 0; i < 31; ++i) Frame();  // half a second after the follower initialised
    auto& rect = label.GetTransform();
    // Binding also moved the label under the skeleton: NewLabel had put it directly on the canvas.
    EXPECT_EQ(rect.Parent(), &graphic.GetTransform());
    // One skeleton unit is 100 here, so the bone's (1, 1) becomes (100, 100).
    EXPECT_NEAR(rect.localPosition.x, 100, 1e-3);
    EXPECT_NEAR(rect.localPosition.y, 100, 1e-3);
    EXPECT_NEAR(label.GetColor().a, graphic.GetSkeleton()->FindSlot("hand")->color.a, 1e-6);
    // Equal alphas alone would also hold if nothing had faded; this bound proves that the
    // animation had already lowered the slot's alpha.
    EXPECT_LT(label.GetColor().a, 0.6f);

    SpineManager::UnBindFromSpineSlot(label.Owner());
    // The component is looked for after a frame has passed, so its removal may be deferred until
    // then.
    Frame();
    EXPECT_EQ(label.Owner().GetComponent<SlotFollowerGraphic>(), nullptr);
    SpineManager::UnBindFromSpineSlot(label.Owner());  // nothing left to remove
}

// A skeleton unit is the skeleton's own pixels per unit under a canvas, and 100 without one.
TEST_F(SpineBinding, ASlotFollowerMeasuresInTheCanvasUnitOr100) {
    auto* loose = engine::SceneObject::Create("loose");
    engine::RectOf(*loose);
    // Both graphics are set to 50 pixels per unit. With the bone at x = 1 the canvas case gives
    // 50, while the loose case gives 100 and so ignores the setting.
    const std::pair<engine::Component*, float> cases[] = {{&canvas, 50}, {&loose->GetTransform(), 100}};
    for (const auto& [parent, expected] : cases) {
        auto& graphic = NewSkeleton(*parent, "");
        graphic.pixelsPerUnit = 50;
        auto& target = NewRect(graphic, "badge", {0, 0}, {10, 10}).Owner();
        auto& follower = target.AddComponent<SlotFollowerGraphic>();
        follower.SetSkeletonGraphic(&graphic);
        EXPECT_TRUE(follower.SetSlot("hand"));
        Frame();  // a new rectangle takes its first layout in this frame
        Frame();
        EXPECT_NEAR(target.GetTransform().localPosition.x, expected, 1e-3) << expected;
    }
}

// Two separate reasons to stay put: "plain" has a valid slot but no rectangle to place, and
// "unknown" has a rectangle but a slot name that was refused.
TEST_F(SpineBinding, AFollowerWithoutARectTransformOrSlotLeavesItsObjectAlone) {
    auto& graphic = NewSkeleton(canvas, "");
    auto* plain = engine::SceneObject::Create("plain");
    plain->GetTransform().SetParent(&graphic.GetTransform(), false);
    auto& follower = plain->AddComponent<SlotFollowerGraphic>();
    follower.SetSkeletonGraphic(&graphic);
    EXPECT_TRUE(follower.SetSlot("hand"));
    auto& unknown = NewRect(graphic, "unknown", {7, 7}, {10, 10}).Owner();
    auto& lost = unknown.AddComponent<SlotFollowerGraphic>();
    lost.SetSkeletonGraphic(&graphic);
    EXPECT_FALSE(lost.SetSlot("tail"));
    Frame();
    Frame();
    EXPECT_EQ(plain->GetTransform().localPosition.x, 0);
    // The start at 7 differs from both zero and the bone's position, so a reset would show as well
    // as a follow.
    EXPECT_EQ(unknown.GetTransform().localPosition.x, 7);
}

// A refused slot name is not taken: the follower drops its slot, keeps the name it followed,
// and finds that slot again in its next late update.
TEST_F(SpineBinding, ASlotNameTheSkeletonLacksIsNotTaken) {
    auto& graphic = NewSkeleton(canvas, "");
    auto& badge = NewRect(graphic, "badge", {7, 7}, {10, 10}).Owner();
    auto& follower = badge.AddComponent<SlotFollowerGraphic>();
    follower.SetSkeletonGraphic(&graphic);
    // Refused before a slot was ever taken, so there is no earlier name to fall back on and
    // slotName stays empty.
    EXPECT_FALSE(follower.SetSlot("tail"));
    EXPECT_EQ(follower.slotName, "");
    EXPECT_TRUE(follower.SetSlot("hand"));
    // The slot is resolved inside SetSlot, before a frame has run.
    ASSERT_NE(follower.FollowedSlot(), nullptr);
    EXPECT_FALSE(follower.SetSlot("tail"));
    EXPECT_EQ(follower.slotName, "hand");
    EXPECT_EQ(follower.FollowedSlot(), nullptr);
    Frame();
    EXPECT_NE(follower.FollowedSlot(), nullptr);
}

// The manager remembers the scale a name had at its first bind, and later binds of that name start
// from it, even after an unbind.
TEST_F(SpineBinding, ABoundNameStartsAgainFromItsFirstScale) {
    auto& graphic = NewSkeleton(canvas, "");
    auto& label = NewLabel("coin");
    label.GetTransform().localScale = {2, 2, 1};
    SpineManager::BindToSpineBone(label.Owner(), graphic.Owner(), "hand", false);
    Frame();
    // A name that is still bound cannot be bound to another bone; it has to be unbound first.
    EXPECT_THROW(SpineManager::BindToSpineBone(label.Owner(), graphic.Owner(), "arm", false),
                 base::ArgumentError);
    SpineManager::UnBindFromSpineBone(label.Owner());
    Frame();
    // A scale unlike the remembered 2 shows which of the two the next bind uses.
    label.GetTransform().localScale = {5, 5, 1};
    SpineManager::BindToSpineBone(label.Owner(), graphic.Owner(), "hand", false);
    // The scale is put back during the bind itself. The check after two more frames shows that the
    // follower's own updates keep it.
    EXPECT_EQ(label.GetTransform().localScale.x, 2);
    Frame();
    Frame();
    EXPECT_NEAR(label.GetTransform().localScale.x, 2, 1e-5);  // the origin scale carries over
    auto* follower = label.Owner().GetComponent<engine::BoneFollower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->BoneName(), "hand");
    EXPECT_FALSE(follower->settings.followZPosition);
}

TEST_F(SpineBinding, FadingTheSkeletonCallsBackWhenDone) {
    auto& graphic = NewSkeleton(canvas, "");
    int completed = 0;
    // The fade runs from alpha 1 to 0 over one second. The start value is applied at once, which
    // the next check reads before a frame has passed.
    SpineManager::SpineDoAlpha(graphic.Owner(), 1, 0, 1, [&] { ++completed; });
    EXPECT_FLOAT_EQ(graphic.GetColor().a, 1);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(graphic.GetColor().a, 0);  // on its way, on the facility's default ease
    EXPECT_LT(graphic.GetColor().a, 1);
    EXPECT_EQ(completed, 0);
    // 61 frames in total, one more than the 60 that make a second, so rounding in the summed time
    // cannot leave the fade unfinished. The callback must have run exactly once by then.
    for (int i = 0; i < 31; ++i) Frame();
    EXPECT_FLOAT_EQ(graphic.GetColor().a, 0);
    EXPECT_EQ(completed, 1);
}

}  // namespace
