/*
 * Checks how a skeleton document is parsed and how its bones are posed. The parsing tests damage
 * the fixture's document one piece at a time and expect a FormatError whose message names the
 * problem. The pose tests build a Skeleton from the intact document, change local bone values,
 * call UpdateWorldTransform and compare the world values with hand-worked geometry.
 */
#include "base/error.h"
#include "engine/skeleton/skeleton.h"
#include "skeleton_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using skeleton_testing::ArmData;

// Swaps one piece of the good document for a broken one.
std::string Broken(std::string_view from, std::string_view to) {
    // Only the first match is replaced, so a piece that occurs more than once has to be chosen
    // with its position in the document in mind.
    std::string json = skeleton_testing::kArm;
    const auto at = json.find(from);
    // Reports a piece that the fixture no longer contains. Without it, the out_of_range thrown by
    // replace would not say which piece was missing.
    EXPECT_NE(at, std::string::npos) << from;
    return json.replace(at, from.size(), to);
}

TEST(SkeletonData, NamesTheFaultOfBadInput) {
    // Each case pairs a document with words its error must contain. Giving the root the parent
    // "hand" closes the loop hand, arm, root, hand; moving the hand region to x 60 makes it end at
    // 60 + 16 = 76, past the atlas width of 64. Bone indexes in messages follow the document, so
    // bones[2] is the arm.
    const std::pair<std::string, std::string_view> cases[] = {
        {Broken(R"({"name": "root"})", R"({"name": "root", "parent": "hand"})"),
         "has a cycle through the bone"},
        {Broken(R"("parent": "root")", R"("parent": "torso")"),
         "bones[2].parent names the unknown bone \"torso\""},
        {Broken(R"("glow": [32, 0, 16, 16], )", ""), "names the region \"glow\", which the atlas lacks"},
        {Broken(R"("attachment": "hand",)", R"("attachment": "foot",)"),
         "names the unknown attachment \"foot\""},
        {Broken(R"({"time": 0, "angle": 0})", R"({"time": 2, "angle": 0})"),
         "comes before the key ahead of it"},
        {Broken(R"("bone": "root", "attachment")", R"("bone": "root", "colour": [1], "attachment")"),
         "has the unknown member \"colour\""},
        {Broken(R"("hand": [48, 0, 16, 16])", R"("hand": [60, 0, 16, 16])"), "inside the atlas"},
        {Broken(R"("name": "move")", R"("name": "wave")"), "repeats the animation name \"wave\""},
        {Broken(R"("name": "hit")", R"("name": "miss")"), "names the unknown event \"miss\""},
        {"{\"atlas\": ", "arm.asset"},
        // Beyond a float's range, where converting would be undefined.
        {Broken(R"("rotation": 90)", R"("rotation": 1e39)"), "rotation must be a number in range"},
        {Broken(R"("size": [64, 32])", R"("size": [64, -1e300])"), "must be a number in range"},
    };
    for (const auto& [json, fault] : cases) {
        try {
            engine::SkeletonData::Parse(json, "arm.asset");
            // Reached only when the parser takes a broken document without throwing.
            ADD_FAILURE() << "accepted: " << fault;
        } catch (const base::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(fault), std::string::npos) << error.what();
        }
    }
}

TEST(SkeletonData, OrdersBonesParentsFirstWhateverTheFileOrder) {
    const auto data = ArmData();
    ASSERT_EQ(data->updateOrder.size(), 3u);
    // Inverts the order: placed[bone] is the bone's turn. The document lists hand, root, arm, so
    // the update order must be 1, 2, 0, which makes placed 2, 0, 1 and puts each parent's turn
    // before its child's.
    std::vector<int> placed(3, -1);
    for (std::size_t i = 0; i < 3; ++i) placed[data->updateOrder[i]] = static_cast<int>(i);
    for (std::size_t bone = 0; bone < 3; ++bone)
        if (data->bones[bone].parent >= 0) {
            EXPECT_LT(placed[data->bones[bone].parent], placed[bone]);
        }
    EXPECT_EQ(data->animations.front().name, "wave");  // the document's order, not sorted
    // The duration comes from the last key, which "move" has at 2 s.
    EXPECT_FLOAT_EQ(data->animations[1].duration, 2);
}

TEST(SkeletonPose, ComposesBonesDownTheHierarchy) {
    engine::Skeleton skeleton(ArmData());
    // Read without calling UpdateWorldTransform first: a new skeleton is already posed in its
    // setup pose. The pointer stays good through the later update.
    const auto* hand = skeleton.FindBone("hand");
    ASSERT_NE(hand, nullptr);
    // The arm stands up at (1, 0); the hand is one unit along it.
    EXPECT_NEAR(hand->worldX, 1, 1e-5);
    EXPECT_NEAR(hand->worldY, 1, 1e-5);
    EXPECT_NEAR(hand->WorldRotationX(), 90, 1e-4);

    auto& arm = *skeleton.FindBone("arm");
    arm.scaleX = 2;
    arm.rotation = 0;
    skeleton.scaleX = -1;  // mirrored
    // Local changes reach the world values only through this call. The hand lies at 1 + 1 * 2 = 3
    // along the flat, stretched arm, and the mirror makes that -3.
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(hand->worldX, -3, 1e-5);
    EXPECT_NEAR(hand->worldY, 0, 1e-5);
    // The scale is a length, so mirroring does not change its sign.
    EXPECT_NEAR(hand->WorldScaleX(), 2, 1e-5);
}

TEST(SkeletonPose, ShearTurnsTheYAxisOnly) {
    engine::Skeleton skeleton(ArmData());
    auto& root = *skeleton.FindBone("root");
    // The y axis turns from 90 to 135 degrees, whose cosine and sine are -0.707 and 0.707, while
    // the x axis stays at (1, 0).
    root.shearY = 45;
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(root.a, 1, 1e-5);
    EXPECT_NEAR(root.c, 0, 1e-5);
    EXPECT_NEAR(root.b, -std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(root.d, std::sqrt(0.5f), 1e-5);
}

}  // namespace
