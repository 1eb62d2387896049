// Contacts: enter and exit once per touch, with the approach velocity, the points and which own
// collider each point belongs to, delivered to the collider's object and to its body's object.
#include "engine/physics/Collision.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Each test builds a small scene, runs fixed steps of 1/500 s and only then reads what the
// recorders on the objects gathered. Enters and exits land in an ordered list that is matched
// exactly, so a repeated or missing event fails the test, while stays are only counted. The
// fixture switches gravity off, so balls fly straight unless a test sets it again. Contact details
// are read from copies taken in the enter callback, which an exit does not overwrite.
class PhysicsContactTest : public PhysicsFixture {};

TEST_F(PhysicsContactTest, ABallStrikingAWallReportsItsApproachVelocityAndThePointsFromEachSide) {
    SceneObject& wall = Box("Wall", {0, 0, 5}, {10, 10, 1});
    // The ball touches when its centre reaches z = 4, half a unit before the face at 4.5. At 40
    // units per second that takes 0.1 s, about 50 steps, which leaves the other half of the run
    // for the rebound and the exit.
    SceneObject& ball = Ball("Ball", {0, 0, 0}, {0, 0, 40});
    SetBounce(ball, 0.5f);
    Collision fromBall, fromWall;
    Recorder(ball).onCollisionEnter = [&](const Collision& collision) { fromBall = collision; };
    Recorder(wall).onCollisionEnter = [&](const Collision& collision) { fromWall = collision; };
    Steps(100);

    EXPECT_THAT(Recorder(ball).events, ElementsAre("CollisionEnter Wall", "CollisionExit Wall"));
    EXPECT_THAT(Recorder(wall).events, ElementsAre("CollisionEnter Ball", "CollisionExit Ball"));
    // The ball moves at 40 and the wall at 0, so the ball's side reads 40 - 0 and the wall's side
    // 0 - 40. A value taken after the bounce would have the opposite sign.
    EXPECT_TRUE(testing::Near(fromBall.relativeVelocity, {0, 0, 40}, 0.01f)) << "this side's minus the other's";
    EXPECT_TRUE(testing::Near(fromWall.relativeVelocity, {0, 0, -40}, 0.01f));
    EXPECT_EQ(fromBall.collider, wall.GetComponent<Collider>());
    EXPECT_EQ(fromBall.rigidbody, nullptr) << "the wall is static";
    EXPECT_EQ(fromWall.rigidbody, &Body(ball));
    EXPECT_EQ(&fromWall.GetTransform(), &ball.GetTransform());
    ASSERT_FALSE(fromBall.contacts.empty());
    const ContactPoint& point = fromBall.contacts.front();
    EXPECT_EQ(point.thisCollider, ball.GetComponent<Collider>());
    EXPECT_EQ(point.otherCollider, wall.GetComponent<Collider>());
    EXPECT_TRUE(testing::Near(point.normal, {0, 0, -1}, 1e-3f)) << "from the wall towards the ball";
    EXPECT_NEAR(point.point.z, 4.5f, 0.25f);
    EXPECT_LT(point.separation, 0.02f) << "touching, or all but";
    ASSERT_FALSE(fromWall.contacts.empty());
    EXPECT_TRUE(testing::Near(fromWall.contacts.front().normal, {0, 0, 1}, 1e-3f));
    EXPECT_EQ(fromWall.contacts.front().thisCollider, wall.GetComponent<Collider>());
}

TEST_F(PhysicsContactTest, ABallRestingOnTheFloorStaysInContactWithoutFlickering) {
    Physics::SetGravity({0, -9.81f, 0});
    SceneObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    // With radius 0.5 the ball starts 0.01 deep in the floor, whose top is at y = 0, so there is
    // no fall before the first touch.
    SceneObject& ball = Ball("Ball", {0, 0.49f, 0});
    Steps(500);
    EXPECT_THAT(Recorder(ball).events, ElementsAre("CollisionEnter Floor"));
    // Of 500 steps fewer than ten may pass without a stay, which leaves room for the step that
    // reports the enter.
    EXPECT_GT(Recorder(ball).collisionStays, 490);
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.02f);
    EXPECT_EQ(Recorder(floor).collisionStays, Recorder(ball).collisionStays);
}

TEST_F(PhysicsContactTest, AHitOnAChildColliderReachesTheBodysObjectNamingThatCollider) {
    // A shield bearer: a kinematic soldier with a trigger, and a solid shield on a child object.
    SceneObject& soldier = Soldier("Soldier", {0, 0, 0});
    SceneObject& shield = Object("Shield", {0, 0, -1});
    shield.GetTransform().SetParent(&soldier.GetTransform());
    auto* plate = shield.AddComponent<BoxCollider>();
    plate->SetSize({2, 2, 0.2f});
    // The body's object and the collider's object each need a recorder, as both are expected to
    // get the same enter and exit.
    shield.AddComponent<PhysicsRecorder>();
    SceneObject& ball = Ball("Ball", {0, 0, -4}, {0, 0, 20});
    SetBounce(ball, 0.5f);
    Steps(100);

    EXPECT_EQ(plate->AttachedRigidbody(), &Body(soldier));
    EXPECT_THAT(Recorder(soldier).events, ElementsAre("CollisionEnter Ball", "CollisionExit Ball"))
        << "the ball bounced off the solid shield and never reached the trigger";
    ASSERT_FALSE(Recorder(soldier).lastCollision.contacts.empty());
    EXPECT_EQ(Recorder(soldier).lastCollision.contacts.front().thisCollider, plate);
    EXPECT_THAT(Recorder(shield).events, ElementsAre("CollisionEnter Ball", "CollisionExit Ball"));
    // The ball is told of the object that holds the collider it struck, not of the soldier whose
    // body owns it.
    EXPECT_THAT(Recorder(ball).events, ElementsAre("CollisionEnter Shield", "CollisionExit Shield"));
    EXPECT_LT(Body(ball).Velocity().z, 0.0f);
    EXPECT_TRUE(testing::Near(Position(soldier), {0, 0, 0})) << "a kinematic body is not pushed";
}

}  // namespace
}  // namespace engine
