/*
 * Checks object placement with worked numbers: poses combined through a parent, changes of parent,
 * lookups in the tree, and Euler angles turned into a quaternion and back. The transforms belong
 * to scene objects, so their tests set up a Runtime first.
 */
#include "engine/app/runtime.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void ExpectNear(base::Vector3 a, base::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, ComposesPosesUpTheTree) {
    ManualClock clock;
    Runtime runtime(clock);
    auto& parent = SceneObject::Create("P")->GetTransform();
    auto& child = SceneObject::Create("C")->GetTransform();
    parent.localPosition = {10, 0, 0};
    parent.localRotation = base::Quaternion::Euler(0, 0, 90);
    parent.localScale = {2, 2, 2};
    child.SetParent(&parent, false);
    child.localPosition = {1, 0, 0};
    // The offset (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and then
    // moved by (10, 0, 0).
    ExpectNear(child.Position(), {10, 2, 0});
    ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});

    // Reparenting with the world pose kept leaves the object where it was.
    child.SetParent(nullptr, true);
    ExpectNear(child.Position(), {10, 2, 0});
    // The scale that came from the parent now has to be the child's own.
    ExpectNear(child.localScale, {2, 2, 2});
}

TEST(Transform, RefusesCyclesAndFindsPaths) {
    ManualClock clock;
    Runtime runtime(clock);
    auto& a = SceneObject::Create("A")->GetTransform();
    auto& b = SceneObject::Create("B")->GetTransform();
    auto& c = SceneObject::Create("C")->GetTransform();
    b.SetParent(&a);
    c.SetParent(&b);
    EXPECT_THROW(a.SetParent(&c), base::ArgumentError);
    EXPECT_EQ(a.Find("B/C"), &c);
    // A path starts at the direct children, so C, two levels down, is not found by name alone.
    EXPECT_EQ(a.Find("C"), nullptr);
    EXPECT_THROW(a.GetChild(1), base::ArgumentError);
    c.SetAsFirstSibling();
    EXPECT_EQ(c.GetSiblingIndex(), 0);
}

TEST(Quaternion, EulerRoundTrips) {
    const auto q = base::Quaternion::Euler(30, 45, 60);
    ExpectNear(q.EulerAngles(), {30, 45, 60});
}
