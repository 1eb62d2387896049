/*
 * Checks how a child's local placement and its parent's combine, in both directions, against
 * values worked out by hand. The fixture gives the parent an offset, a turn and a scale at once,
 * so a step applied in the wrong order shows up in the result. Objects start unparented, and each
 * test attaches the child itself.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing_support::TestWorld;
using testing_support::TestWorldOptions;

class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        // A parent at (10, 0, 0), turned 90 degrees about Y (its +X points to world -Z) and
        // scaled by 2.
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
    }

    TestWorld world{TestWorldOptions{.registerGame = false}};
    Transform& parent = world.CreateObject("Parent").GetTransform();
    Transform& child = world.CreateObject("Child").GetTransform();
};

TEST_F(TransformTest, AChildsWorldPlacementComposesItsParents) {
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // Local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and then moved by the parent's
    // (10, 0, 0).
    EXPECT_TRUE(testing::Near(child.Position(), Vector3(10, 0, -2), 1e-5f));
    // The two turns of 90 degrees add up to 180, so forward flips from +Z to -Z.
    EXPECT_TRUE(testing::Near(child.Forward(), Vector3(0, 0, -1), 1e-5f));
    EXPECT_TRUE(testing::Near(child.LossyScale(), Vector3(2, 2, 2), 1e-5f));

    child.SetPosition({10, 4, 0});
    // The world offset from the parent is (0, 4, 0); the turn about Y leaves it alone and the
    // scale of 2 halves it.
    EXPECT_TRUE(testing::Near(child.LocalPosition(), Vector3(0, 2, 0), 1e-5f));
    EXPECT_TRUE(testing::Near(parent.InverseTransformPoint(child.Position()), child.LocalPosition(), 1e-5f));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOneAsAsked) {
    struct Case {
        bool worldPositionStays;
        Vector3 position, localPosition, lossyScale;
    };
    // Kept in the world, the offset (-6, 2, 6) is turned back and halved to (-3, 1, -3). Kept
    // locally, (4, 2, 6) is doubled to (8, 4, 12), turned to (12, 4, -8) and moved to (22, 4, -8).
    const Case cases[] = {
        {true, {4, 2, 6}, {-3, 1, -3}, {1, 1, 1}},
        {false, {22, 4, -8}, {4, 2, 6}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        // Detaching first makes the local values set below world values as well, and clears what
        // the previous case left.
        child.SetParent(nullptr);
        child.SetLocalPosition({4, 2, 6});
        child.SetLocalRotation(Quaternion::Identity());
        child.SetLocalScale({1, 1, 1});
        child.SetParent(&parent, c.worldPositionStays);
        SCOPED_TRACE(c.worldPositionStays ? "world position stays" : "local position stays");
        EXPECT_TRUE(testing::Near(child.Position(), c.position, 1e-4f));
        EXPECT_TRUE(testing::Near(child.LocalPosition(), c.localPosition, 1e-4f));
        EXPECT_TRUE(testing::Near(child.LossyScale(), c.lossyScale, 1e-4f));
        EXPECT_TRUE(testing::Near(child.Forward(), c.worldPositionStays ? Vector3(0, 0, 1) : Vector3(1, 0, 0), 1e-5f));
    }
}

}  // namespace
}  // namespace engine
