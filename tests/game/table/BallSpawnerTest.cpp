/*
 * Follows an extra ball from the spawner's hold to the table. The fixture stops the table's own
 * ball from coming, places a spawner and remembers its held ball and where it sits. SpawnBall
 * starts a lift animation, at whose end the ball leaves the container, turns into a free body and
 * joins the manager's and the camera's lists. A replacement is held once the spawn time has
 * passed, and it stays out of play until asked for.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Tags.h"
#include "game/table/BallSpawner.h"
#include "game/table/BallsManager.h"
#include "game/table/CameraManager.h"
#include "tests/game/table/TableRig.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

class BallSpawnerTest : public ::testing::Test {
protected:
    BallSpawnerTest() {
        rig.world.Frame();
        rig.balls->CancelInvoke();  // only the spawner's balls here
        engine::SceneObject& object = engine::Instantiate(rig.world.Engine().Assets().GetPrefab("BallSpawner"),
                                                          {6, 0, 10}, engine::Quaternion::Identity());
        spawner = object.GetComponent<BallSpawner>();
        rig.world.Frame();  // its first frame notes where it holds its ball
        // Kept apart from the spawner's own Ball, which empties on release, so the tests can go on
        // following the first ball.
        held = spawner->Ball;
        heldAt = held->GetTransform().Position();
    }

    TableRig rig;
    BallSpawner* spawner = nullptr;
    Ref<Rigidbody> held;
    Vector3 heldAt;
};

TEST_F(BallSpawnerTest, HeldBallIsKinematicInsideTheSpawnerAndNotInPlay) {
    EXPECT_TRUE(held->IsKinematic());
    EXPECT_EQ(held->GetTransform().Parent(), spawner->BallContainer.Get());
    EXPECT_TRUE(held->CompareTag(Tags::BALL));
    EXPECT_TRUE(rig.balls->ballGos.empty());
    EXPECT_TRUE(rig.cameraManager->ballTR.empty());
}

TEST_F(BallSpawnerTest, SpawnReleasesOneBallAfterTheAnimationEvenWhenAskedTwice) {
    spawner->SpawnBall();
    rig.world.RunSeconds(0.3);
    spawner->SpawnBall();  // during the animation: text and sound again, no second ball
    EXPECT_EQ(rig.world.Log().Count("AddTextFeedback New ball!"), 2);
    EXPECT_EQ(rig.PlayedCount("target_extra_ball"), 2);
    EXPECT_TRUE(held->IsKinematic());
    EXPECT_GT(held->GetTransform().Position().y, heldAt.y + 0.3f);  // the lift carries it

    // This is 0.61 s after the first request. Had the second request at 0.3 s restarted the
    // animation, the ball would still be on the lift.
    rig.world.RunSeconds(0.31);
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->IsKinematic());
    EXPECT_EQ(held->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(spawner->Ball);
    ASSERT_EQ(rig.balls->ballGos.size(), 1u);
    EXPECT_EQ(rig.balls->ballGos[0].Get(), &held->GetSceneObject());
    EXPECT_EQ(rig.cameraManager->ballTR.size(), 1u);
    EXPECT_LT(held->GetTransform().Position().z, heldAt.z - 1.0f);  // out in front of the lift

    // Gives a second ball time to turn up late if the repeated request had been queued, and lets
    // the first one fall to the table.
    rig.world.RunSeconds(1);
    EXPECT_EQ(rig.balls->ballGos.size(), 1u);
    EXPECT_EQ(rig.world.Engine().Summary().Count("extraBalls"), 1);
    EXPECT_NEAR(held->GetTransform().Position().y, TableRig::BallRadius, 0.05);  // down on the table
}

TEST_F(BallSpawnerTest, NewBallIsHeldWhereTheFirstWasOnceTheSpawnTimeHasPassed) {
    spawner->SpawnBall();
    rig.world.RunSeconds(spawner->BallSpawnAnimationTime + 0.05);
    spawner->SpawnBall();  // nothing held: nothing happens
    EXPECT_EQ(rig.PlayedCount("target_extra_ball"), 1);

    // The wait runs from the release, not from the request. So far the clock stands 0.05 s short
    // of animation time plus spawn time, and the next 0.1 s takes it 0.05 s past.
    rig.world.RunSeconds(spawner->BallSpawnTime - 0.1);
    EXPECT_FALSE(spawner->Ball);
    rig.world.RunSeconds(0.1);
    ASSERT_TRUE(spawner->Ball);
    EXPECT_NE(spawner->Ball, held);
    EXPECT_TRUE(spawner->Ball->IsKinematic());
    EXPECT_EQ(spawner->Ball->GetTransform().Parent(), spawner->BallContainer.Get());
    Vector3 at = spawner->Ball->GetTransform().Position();
    // The first ball was carried upwards before its release, so a match with the starting place
    // shows that the new one is not held at the raised height.
    EXPECT_NEAR((at - heldAt).Magnitude(), 0, 1e-4);
    EXPECT_EQ(rig.balls->ballGos.size(), 1u);  // the new one waits in the spawner
}

}  // namespace
}  // namespace game
