// The layer collision matrix: ignored pairs neither touch nor trigger, also when a layer or the
// matrix changes while the game runs.
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsLayerTest : public PhysicsFixture {
protected:
    static constexpr int BallLayer = 12;
    static constexpr int NoBallCollision = 11;
};

TEST_F(PhysicsLayerTest, BallsPassThroughWallsAndTriggersOnAnIgnoredLayer) {
    Physics::IgnoreLayerCollision(BallLayer, NoBallCollision);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(NoBallCollision, BallLayer));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(BallLayer, BallLayer));
    SceneObject& wall = Box("Wall", {0, 0, 3}, {10, 10, 0.5f});
    SceneObject& gate = Box("Gate", {0, 0, 6}, {10, 10, 1}, true);
    wall.SetLayer(NoBallCollision);
    gate.SetLayer(NoBallCollision);
    SceneObject& ball = Ball("Ball", {0, 0, 0}, {0, 0, 30});
    ball.SetLayer(BallLayer);
    Steps(200);
    EXPECT_GT(Position(ball).z, 10.0f);
    EXPECT_THAT(Recorder(ball).events, IsEmpty());
    EXPECT_THAT(Recorder(wall).events, IsEmpty());
}

TEST_F(PhysicsLayerTest, AShieldMovedToAnIgnoredLayerLetsTheBallThrough) {
    Physics::IgnoreLayerCollision(BallLayer, NoBallCollision);
    SceneObject& soldier = Soldier("Soldier", {0, 0, 0});
    SceneObject& shield = Object("Shield", {0, 0, -1});
    shield.GetTransform().SetParent(&soldier.GetTransform());
    shield.AddComponent<BoxCollider>()->SetSize({2, 2, 0.2f});
    SceneObject& ball = Ball("Ball", {0, 0, -3}, {0, 0, 5});  // comes to rest against the shield
    ball.SetLayer(BallLayer);
    Steps(200);
    ASSERT_THAT(Recorder(ball).events, ElementsAre("CollisionEnter Shield"));

    shield.SetLayer(NoBallCollision);
    Body(ball).SetVelocity({0, 0, 10});
    Steps(60);
    EXPECT_THAT(Recorder(ball).events, ElementsAre("CollisionEnter Shield", "CollisionExit Shield", "TriggerEnter Soldier"));
}

// A body that stands still is not looked at before the steps unless some layer changed: its
// own object's new layer must still be seen.
TEST_F(PhysicsLayerTest, AStandingSoldierMovedToAnIgnoredLayerIsNoLongerMet) {
    Physics::IgnoreLayerCollision(BallLayer, NoBallCollision);
    SceneObject& soldier = Soldier("Soldier", {0, 0, 0});
    SceneObject& ball = Ball("Ball", {-3, 0, 0});
    ball.SetLayer(BallLayer);
    Steps(20);
    soldier.SetLayer(NoBallCollision);
    Steps(20);
    Body(ball).SetVelocity({20, 0, 0});
    Steps(150);  // through the soldier, to x = 3
    EXPECT_THAT(Recorder(soldier).events, IsEmpty());

    soldier.SetLayer(0);
    Body(ball).SetVelocity({-20, 0, 0});
    Steps(150);  // back through it
    EXPECT_THAT(Recorder(soldier).events, ElementsAre("TriggerEnter Ball", "TriggerExit Ball"));
}

TEST_F(PhysicsLayerTest, ChangingTheMatrixWhileTouchingEndsAndRestoresTheContact) {
    Physics::SetGravity({0, -9.81f, 0});
    SceneObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject& ball = Ball("Ball", {0, 0.49f, 0});
    ball.SetLayer(BallLayer);
    Steps(2);
    Physics::IgnoreLayerCollision(BallLayer, 0);
    Steps(2);
    Physics::IgnoreLayerCollision(BallLayer, 0, false);
    Steps(2);
    EXPECT_THAT(Recorder(ball).events, ElementsAre("CollisionEnter Floor", "CollisionExit Floor", "CollisionEnter Floor"));
    EXPECT_THAT(Recorder(floor).events, ElementsAre("CollisionEnter Ball", "CollisionExit Ball", "CollisionEnter Ball"));
}

}  // namespace
}  // namespace engine
