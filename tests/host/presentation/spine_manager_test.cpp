/*
 * Checks how SpineManager registers the skeletons found in asset bundles and plays copies of them.
 * Loading a bundle turns a skeleton folder into an inactive object under the prefab root, keyed by
 * the folder's path in lower case; playing looks that key up and puts an active copy under the
 * game root. Removing a bundle forgets its keys, while clearing and destroying act on the played
 * copies. The registry is static, so the fixture empties it before each case.
 */
#include "host/presentation/skeleton/spine_manager.h"
#include "base/error.h"
#include "engine/content/bundle_writer.h"
#include "engine/render/texture_assets.h"
#include "engine/scene/object_table.h"
#include "engine/skeleton/skeleton_components.h"
#include "engine/skeleton/skeleton_fixture.h"
#include "host/foundation/build_manager.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

namespace {

using host::SpineManager;

struct Spines : widget_testing::WidgetFixture {
    engine::RectTransform* root = nullptr;
    engine::RectTransform* prefabRoot = nullptr;

    // The two roots are not passed to the manager in these cases, which expect it to use them all
    // the same, so they have to exist before a skeleton is loaded or played.
    Spines() {
        engine::RegisterTextureAssets();
        engine::RegisterSkeletonComponents();
        host::BuildManager::ResMode = host::ResMode::Download;
        SpineManager::Clear();  // when the cases share one process
        auto& canvas = NewCanvas("UIRoot");
        root = &NewRect(canvas, "GameSpineRoot", {0, 0}, {100, 100});
        prefabRoot = &NewRect(canvas, "GameSpinePrefabRoot", {0, 0}, {100, 100});
    }

    // Builds a bundle in memory with an atlas image, a skeleton and a text file in one folder. The
    // folder, not the bundle name, becomes the key, so two bundles given the same folder compete
    // for one key.
    engine::AssetBundle& Bundle(const std::string& name, const std::string& folder) {
        engine::Texture2D atlas("arm", 64, 32);
        engine::BundleWriter writer;
        writer.Add("assets/hotassets/hotres/" + folder + "/arm.png", atlas.EncodeToPng());
        writer.Add("assets/hotassets/hotres/" + folder + "/arm_skeletondata.asset",
                   base::AsBytes(skeleton_testing::kArm));
        // Loading has to get past an asset that is no skeleton.
        writer.Add("assets/hotassets/hotres/" + folder + "/readme.txt", base::AsBytes("not a skeleton"));
        return *engine::AssetBundle::LoadFromMemory(writer.Finish(), name);
    }
};

TEST_F(Spines, RegistersBundleSkeletonsAndPlaysCopiesUnderTheRoot) {
    SpineManager::LoadSpine(Bundle("game", "game/spines/arm"));
    // Keys are matched without regard to case; the mixed spellings here and in the PlaySpine call
    // below reach the same entry.
    ASSERT_TRUE(SpineManager::HasSpineData("Game/Spines/Arm"));
    auto* spine = SpineManager::GetSpineObject("game/spines/arm");
    ASSERT_NE(spine, nullptr);
    EXPECT_FALSE(spine->ActiveSelf());
    EXPECT_EQ(spine->GetTransform().Parent(), prefabRoot);
    EXPECT_EQ(SpineManager::SpineDataDicts()["game/spines/arm"].StartAnimation, "wave");

    // With no parent given the copy lands under the game root, and the z of 30 is dropped to 0.
    auto& played = SpineManager::PlaySpine("GAME/spines/arm", {10, 20, 30}, nullptr, -1, false, 0.5f);
    // The copy carries the lower-case key as its name, whatever spelling the caller used.
    EXPECT_EQ(played.Name(), "game/spines/arm");
    EXPECT_EQ(played.GetTransform().Parent(), root);
    EXPECT_EQ(played.GetTransform().localPosition.z, 0);
    EXPECT_TRUE(played.ActiveSelf());
    auto& graphic = host::SkeletonOf(played);
    EXPECT_FLOAT_EQ(graphic.GetColor().a, 0.5f);
    const auto* entry = graphic.GetAnimationState()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation->name, "wave");
    EXPECT_FALSE(entry->loop);
    // An unknown key is an error when playing, but a plain duration of 0 when asking for a length.
    EXPECT_THROW(SpineManager::PlaySpine("game/spines/leg", {}), base::ArgumentError);
    EXPECT_EQ(SpineManager::SpineGetAnimationDuration("game/spines/leg", "wave"), 0);
    EXPECT_FLOAT_EQ(SpineManager::SpineGetAnimationDuration("game/spines/arm", "move"), 2);
}

TEST_F(Spines, TheFirstBundleWinsAndReleasingEitherForgetsTheKey) {
    auto& first = Bundle("game", "game/spines/arm");
    auto& second = Bundle("game2", "game/spines/arm");
    SpineManager::LoadSpine(first);
    auto* kept = SpineManager::GetSpineObject("game/spines/arm");
    SpineManager::LoadSpine(second);
    EXPECT_EQ(SpineManager::GetSpineObject("game/spines/arm"), kept);
    // The second bundle lost the contest for the key, yet removing it still drops the entry that
    // came from the first.
    SpineManager::RemoveBundleNameList(second);
    EXPECT_FALSE(SpineManager::HasSpineObject("game/spines/arm"));
    EXPECT_FALSE(SpineManager::HasSpineData("game/spines/arm"));
    ASSERT_NE(kept, nullptr);  // forgotten, not destroyed
    EXPECT_FALSE(kept->IsDestroying());
}

TEST_F(Spines, ClearingSparesKeepAliveNamesUnlessForced) {
    SpineManager::LoadSpine(Bundle("game", "game/spines/arm"));
    // Handles turn false once their object is destroyed, so they can be tested after the frames
    // below, where a raw pointer could dangle.
    const engine::Handle<engine::SceneObject> kept(SpineManager::PlaySpine("game/spines/arm", {}));
    const engine::Handle<engine::SceneObject> stranger(engine::SceneObject::Create("stranger"));
    stranger->GetTransform().SetParent(root);
    SpineManager::AddDontClear("Game/Spines/Arm");
    // Neither a plain destroy nor an unforced clear may touch a name on the keep-alive list, whose
    // entry was added in another case.
    SpineManager::DestroySpine(*kept);
    SpineManager::ClearSpineObjects(false);  // the stranger is no key: it is left alone
    Frame();
    EXPECT_TRUE(kept);
    EXPECT_TRUE(stranger);
    // The force flag overrides the keep-alive list.
    SpineManager::DestroySpine(*kept, true);
    Frame();
    EXPECT_FALSE(kept);
    // A forced clear empties the root completely, including objects that were never skeletons.
    SpineManager::ClearSpineObjects(true);
    Frame();
    EXPECT_FALSE(stranger);
}

TEST_F(Spines, SequencesQueueBehindTheFirstAndOnlyTheLastMayLoop) {
    SpineManager::LoadSpine(Bundle("game", "game/spines/arm"));
    auto& spine = SpineManager::SpinePlayAnimations("game/spines/arm", {"wave", "move", "blink"}, {}, nullptr,
                                                    -1, true, 0.1f);
    auto* entry = host::SkeletonOf(spine).GetAnimationState()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation->name, "wave");
    // The loop flag was passed as true but reaches the last entry only: "wave" and "move" play
    // once and "blink" repeats. A looping entry earlier on would hold up the queue.
    EXPECT_FALSE(entry->loop);
    ASSERT_TRUE(entry->next && entry->next->next);
    EXPECT_FALSE(entry->next->loop);
    EXPECT_TRUE(entry->next->next->loop);
    EXPECT_FLOAT_EQ(entry->next->delay, 0.1f);

    // With a single name nothing is queued behind the first entry, and the first entry does not
    // loop even though true was passed.
    auto& once = SpineManager::SpinePlayAnimations("game/spines/arm", {"move"}, {}, nullptr, -1, true);
    EXPECT_FALSE(host::SkeletonOf(once).GetAnimationState()->GetCurrent(0)->loop);
    EXPECT_THROW(SpineManager::SpinePlayAnimations("game/spines/arm", {}, {}), base::ArgumentError);
}

TEST_F(Spines, MixesAreSharedByEveryInstanceOfASkeleton) {
    SpineManager::LoadSpine(Bundle("game", "game/spines/arm"));
    auto& a = SpineManager::PlaySpine("game/spines/arm", {});
    auto& b = SpineManager::PlaySpine("game/spines/arm", {});
    // The mix is set through one copy and read through the other. The second copy is already
    // playing its start animation "wave", so switching it to "move" is the very pair that was
    // given 0.4.
    SpineManager::SetSpineMix(a, "wave", "move", 0.4f);
    SpineManager::SpinePlayAnimation(b, "move", true);
    EXPECT_FLOAT_EQ(host::SkeletonOf(b).GetAnimationState()->GetCurrent(0)->mixDuration, 0.4f);
}

}  // namespace
