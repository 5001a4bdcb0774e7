/*
 * Runs skeleton components inside a scene with whole frames, and checks what they draw and what
 * follows them. The fixture loads one shared skeleton asset and gives it an atlas; NewSkeleton
 * places a graphic on the canvas, and Frame advances the runtime and draws. Tests then compare the
 * meshes, transforms or draw counts with the bones of the live skeleton. Skeleton units become UI
 * units at 100 to one.
 */
#include "engine/content/instantiate.h"
#include "engine/scene/object_table.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/skeleton_components.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/camera_component.h"
#include "engine/ui/ui_fixture.h"
#include "skeleton_fixture.h"

#include <gtest/gtest.h>

namespace {

struct SkeletonUi : ui_testing::UiFixture {
    engine::SkeletonDataAsset* asset = engine::SkeletonDataAsset::Load("arm", skeleton_testing::kArm);
    engine::Texture2D* atlas = engine::ObjectTable::Create<engine::Texture2D>("arm", 64, 32);
    engine::Canvas& canvas = NewCanvas();

    SkeletonUi() {
        engine::RegisterSkeletonComponents();
        asset->SetTexture(atlas);
    }

    // An empty animation name leaves the skeleton in its setup pose, which the follower test
    // relies on for fixed bone positions.
    engine::SkeletonGraphic& NewSkeleton(const char* animation) {
        auto& object = NewRect(canvas, "Arm", {0, 0}, {100, 100}).Owner();
        auto& graphic = object.AddComponent<engine::SkeletonGraphic>();
        graphic.startingAnimation = animation;
        graphic.SetSkeletonDataAsset(asset);
        return graphic;
    }

    // The draw items the renderer got for one mesh part.
    static base::Vector2 Centre(const engine::Mesh2D& mesh, std::size_t quad) {
        // Quad n owns vertices 4n to 4n + 3, and the mean of its four corners is its centre.
        base::Vector2 sum;
        for (std::size_t i = 0; i < 4; ++i) sum = sum + mesh.Vertices()[quad * 4 + i].position;
        return sum / 4;
    }
};

TEST_F(SkeletonUi, DrawsEachBlendRunWithItsMaterialAndFollowsThePose) {
    auto& graphic = NewSkeleton("wave");
    Frame();
    const auto parts = graphic.MeshParts();
    // The slots blend as normal, additive, normal. Draw order must be kept, so the first and last
    // cannot be merged across the additive one, and each run holds a single quad.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].material->blendMode, engine::BlendMode::Alpha);
    EXPECT_EQ(parts[1].material->blendMode, engine::BlendMode::Additive);
    EXPECT_EQ(parts[2].texture, atlas);
    // The hand's quad is centred on the hand bone, a skeleton unit drawn as 100 UI units.
    const auto& hand = *graphic.GetSkeleton()->FindBone("hand");
    const auto before = Centre(*parts[2].mesh, 0);
    EXPECT_NEAR(before.x, hand.worldX * 100, 1e-3);
    EXPECT_NEAR(before.y, hand.worldY * 100, 1e-3);
    // The slot's own colour, [1, 0, 0, 1], reaches the vertices as bytes.
    EXPECT_EQ(parts[2].mesh->Vertices()[0].color, (engine::Color32{255, 0, 0, 255}));
    Frame(0.25);
    Frame(0.25);  // the arm turns towards the left
    const auto after = Centre(*parts[2].mesh, 0);
    EXPECT_NEAR(after.x, hand.worldX * 100, 1e-3);
    // After half a second the arm has turned from about 90 to 135 degrees. The hand's x falls from
    // 1 to about 1 - 0.71 = 0.29 units, a move of some 70 UI units, well past the 30 asked for.
    EXPECT_LT(after.x, before.x - 30);
    EXPECT_GE(renderer.Stats().items, 3);
}

TEST_F(SkeletonUi, ACopyPlaysItsOwnInstanceOfTheSharedData) {
    auto& original = NewSkeleton("wave");
    // Turned off before any frame runs, so its track time stays at zero and any time seen on the
    // copy is the copy's own.
    original.Owner().SetActive(false);
    auto& copy = engine::Instantiate(original.Owner(), &canvas.GetTransform());
    copy.SetActive(true);
    auto* graphic = copy.GetComponent<engine::SkeletonGraphic>();
    ASSERT_TRUE(graphic && graphic->IsValid());
    // Both point to the same parsed data; the pose and the animation state are separate for each.
    EXPECT_EQ(graphic->GetSkeleton()->SharedData(), original.GetSkeleton()->SharedData());
    Frame(0.25);
    const auto* played = graphic->GetAnimationState()->GetCurrent(0);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->animation->name, "wave");
    // The inactive original stood still while the copy played.
    EXPECT_NEAR(played->trackTime, 0.25f, 1e-5);
    EXPECT_EQ(original.GetAnimationState()->GetCurrent(0)->trackTime, 0);
}

TEST_F(SkeletonUi, FollowerTracksABoneAndStopsWhenTheSkeletonGoes) {
    auto& graphic = NewSkeleton("");
    auto& badge = NewRect(graphic, "Badge", {0, 0}, {10, 10});
    auto& follower = badge.Owner().AddComponent<engine::BoneFollower>();
    // The badge is a child of the graphic here, so the bone's pose lands directly in its local
    // position: the hand at (1, 1) units becomes (100, 100), turned by 90 degrees.
    follower.SetSkeletonComponent(&graphic);
    EXPECT_TRUE(follower.SetBone("hand"));
    Frame();  // initialises
    Frame();
    EXPECT_NEAR(badge.localPosition.x, 100, 1e-2);
    EXPECT_NEAR(badge.localPosition.y, 100, 1e-2);
    EXPECT_NEAR(badge.localRotation.EulerAngles().z, 90, 1e-2);

    // Outside the skeleton's tree the world pose is followed.
    badge.SetParent(&canvas.GetTransform(), true);
    graphic.GetTransform().localPosition = {50, 0, 0};
    Frame();
    // The badge now has another parent, so its world position is compared with the bone's point
    // taken through the moved graphic.
    EXPECT_NEAR(badge.Position().x, graphic.GetTransform().TransformPoint({100, 100, 0}).x, 0.5);

    const auto held = badge.localPosition;
    // The badge was moved to the canvas above, so it outlives the skeleton's object. The follower
    // has to notice the loss and leave the last position in place.
    runtime.DestroyNow(&graphic.Owner());
    Frame();
    Frame();
    EXPECT_EQ(badge.localPosition, held);
    EXPECT_FALSE(follower.Valid());
}

TEST_F(SkeletonUi, WorldSkeletonDrawsForEveryCamera) {
    auto* object = engine::SceneObject::Create("World");
    auto& skeleton = object->AddComponent<engine::SkeletonRenderer>();
    skeleton.SetSkeletonDataAsset(asset);
    // A delay of zero on an empty track starts the animation at once. The root slides one unit a
    // second, so a frame of 0.25 s puts it at 0.25.
    skeleton.RequireAnimationState().AddAnimation(0, "move", true, 0);
    engine::SceneObject::Create("Camera")->AddComponent<engine::CameraComponent>();
    Frame(0.25);
    EXPECT_NEAR(skeleton.GetSkeleton()->FindBone("root")->x, 0.25f, 1e-4);
    // The three blend runs need at least one draw item each.
    EXPECT_GE(renderer.Stats().items, 3);
}

}  // namespace
