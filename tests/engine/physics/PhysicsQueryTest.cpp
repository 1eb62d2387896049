// Ray casts and overlaps: closest hit, layers, triggers in or out, a stable order, and the
// world as transforms left it.
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The constructor lines up three targets on the Z axis, and the tests then query that line with
// rays, spheres and capsules, moving or switching off targets as they go. Sizes and positions are
// chosen so that small changes of radius, length or mask decide which targets are found. Apart
// from one test that needs a step first, queries run without stepping, so they must see new and
// changed colliders by themselves. The creation order is the reverse of the order along the ray,
// which keeps a list sorted by distance from the origin from passing as the expected one.
class PhysicsQueryTest : public PhysicsFixture {
protected:
    // Along +Z from the origin: a ball at 8 (layer 12), a trigger at 10, a solid box at 13
    // (layer 9), made in the order box, trigger, ball.
    PhysicsQueryTest() {
        // Along the ray the box spans z = 12.5 to 13.5, the trigger 9.5 to 10.5 and the ball 7.5
        // to 8.5; the distances expected below follow from these faces.
        box = &Box("Box", {0, 0, 13}, {1, 1, 1});
        box->SetLayer(9);
        trigger = &Box("Trigger", {0, 0, 10}, {1, 1, 1}, true);
        ball = &Ball("Ball", {0, 0, 8});
        ball->SetLayer(12);
    }
    // Keeps order and repeats, so matching the names also catches a collider listed twice.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* collider : colliders) names.push_back(collider->GetSceneObject().Name());
        return names;
    }

    SceneObject* box;
    SceneObject* trigger;
    SceneObject* ball;
};

TEST_F(PhysicsQueryTest, RaycastFindsTheClosestColliderItMaySee) {
    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must still come back in world units, 8 -
    // 0.5 = 7.5, and not as 3.75 multiples of the direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider, ball->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, &Body(*ball));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_TRUE(testing::Near(hit.point, {0, 0, 7.5f}, 1e-3f));
    EXPECT_TRUE(testing::Near(hit.normal, {0, 0, -1}, 1e-3f));

    // Clears only bit 12, the ball's layer, so the ray goes on to what stands behind it.
    int allButBall = ~(1 << 12);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, allButBall));
    EXPECT_EQ(&hit.GetTransform(), &trigger->GetTransform()) << "triggers count by default";
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, allButBall, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, box->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 12.5f, 1e-3f);

    // The nearest face is 7.5 away, so a limit of 7 ends the ray half a unit before the ball.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 7.0f)) << "too short";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit)) << "nothing behind";

    // Past the trigger only the box lies ahead.
    box->SetLayer(2);
    EXPECT_FALSE(Physics::Raycast({0, 0, 11}, {0, 0, 1}, hit)) << "the default layers leave out \"Ignore Raycast\"";
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 11}, {0, 0, 1}), hit, Physics::Infinity, Physics::AllLayers));
}

TEST_F(PhysicsQueryTest, OverlapsListEveryColliderTouchedInTheOrderTheyWereFirstEnabled) {
    // From z = 10 the ball's surface is 1.5 away and the box's face 2.5, both within 3.
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 10}, 3.0f)), ElementsAre("Box", "Trigger", "Ball"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 10}, 3.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
                ElementsAre("Box", "Ball"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 10}, 3.0f, ~(1 << 9))), ElementsAre("Trigger", "Ball"));
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 10}, 2.4f)), ElementsAre("Trigger", "Ball"))
        << "the box's face is 2.5 away";
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 20}, 1.0f), IsEmpty());

    // An archer's reach: a vertical capsule from the ground up.
    EXPECT_THAT(Names(Physics::OverlapCapsule({0, 0, 11.2f}, {0, 10, 11.2f}, 1.5f)), ElementsAre("Box", "Trigger"));
    // The trigger's top is 4.5 below the centre, just within 4.6. The ball's surface is about 4.9
    // away and the box's nearest edge about 5.1.
    EXPECT_THAT(Names(Physics::OverlapCapsule({0, 5, 10}, {0, 5, 10}, 4.6f)), ElementsAre("Trigger"))
        << "a capsule of no length is a sphere";

    // The forms that fill a caller's vector start from an empty one.
    std::vector<Collider*> results{ball->GetComponent<Collider>()};
    Physics::OverlapCapsule({0, 0, 11.2f}, {0, 10, 11.2f}, 1.5f, results);
    EXPECT_THAT(Names(results), ElementsAre("Box", "Trigger"));
    Physics::OverlapSphere({0, 0, 20}, 1.0f, results);
    EXPECT_THAT(results, IsEmpty());
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    // The step puts the colliders into the world at their first places, so the moves that follow
    // have to replace positions already known there.
    Steps(1);
    box->GetTransform().SetPosition({0, 0, 30});
    ball->GetTransform().SetPosition({0, 0, 31});
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 30}, 2.0f)), ElementsAre("Box", "Ball"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    // The box's face is now at 29.5 and the ball's surface at 30.5. With the old places the ball
    // would have been hit first, at 7.5.
    EXPECT_EQ(hit.collider, box->GetComponent<Collider>());
}

TEST_F(PhysicsQueryTest, QueriesNameTheChildColliderOfACompoundBodyAndSkipSwitchedOffOnes) {
    SceneObject& shield = Object("Shield", {5, 0, 8});
    shield.GetTransform().SetParent(&ball->GetTransform());
    shield.AddComponent<BoxCollider>();
    // Finding the shield here also shows that parenting kept its world position; read as local to
    // the ball at z = 8, it would be at z = 16.
    EXPECT_THAT(Names(Physics::OverlapSphere({5, 0, 8}, 1.0f)), ElementsAre("Shield"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, shield.GetComponent<Collider>());
    // The shield has no Rigidbody of its own, so the hit names the one on its parent.
    EXPECT_EQ(hit.rigidbody, &Body(*ball));

    trigger->GetComponent<Collider>()->SetEnabled(false);
    // The sphere lies within the trigger's box and 1 unit or more from the other targets, so only
    // the disabled collider could have been listed.
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 10}, 0.5f)), IsEmpty());
}

}  // namespace
}  // namespace engine
