// Teleports: the hidden time, the exit kick, and the block while in use.
#include "game/core/GameplayConfiguration.h"
#include "game/table/Teleport.h"
#include "game/table/TeleportTrigger.h"
#include "tests/game/table/TableFixture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

class TeleportTest : public TableFixture {
protected:
    Teleport& MakeTeleport(float reactivateTime) {
        SceneObject& exit = Object("Exit", {10, 3, 5});
        exit.GetTransform().SetEulerAngles({0, -90, 0});  // its right is +Z
        auto* teleport = Object("Teleport", {}).AddComponent<Teleport>();
        teleport->teleportOutSpawnTransform = &exit.GetTransform();
        teleport->outForce = 20;
        teleport->teleportTime = 1;
        teleport->teleportReactivateTime = reactivateTime;
        auto* trigger = Trigger("Teleport Trigger", {0, 0.75f, 0}, {2, 2, 2}).AddComponent<TeleportTrigger>();
        trigger->teleport = teleport;
        return *teleport;
    }

    // A ball that reaches the trigger within a few frames and would leave it again soon after.
    SceneObject& Incoming() { return Ball({0, 0.75f, -2}, {0, 0, 20}); }
};

TEST_F(TeleportTest, TheBallVanishesAndReappearsAtTheExitKickedAlongItsRight) {
    MakeTeleport(3);
    SceneObject& ball = Incoming();
    world.RunSeconds(0.2);
    EXPECT_FALSE(ball.ActiveSelf());
    world.RunSeconds(0.7);
    EXPECT_FALSE(ball.ActiveSelf());
    world.RunSeconds(0.3);
    ASSERT_TRUE(ball.ActiveSelf());
    const Vector3 at = Position(ball);
    EXPECT_NEAR(at.x, 10, 0.01f);
    EXPECT_NEAR(at.y, GameplayConfiguration::instance()->BallPositionY, 0.01f);
    EXPECT_GT(at.z, 5);
    EXPECT_NEAR(Body(ball).Velocity().z, 20, 0.01f);
    EXPECT_NEAR(Body(ball).Velocity().x, 0, 0.01f);
    EXPECT_EQ(Count("teleports"), 1);
}

TEST_F(TeleportTest, ABallArrivingWhileTheTeleportIsBlockedPassesThroughUntouched) {
    MakeTeleport(3);
    Incoming();
    world.RunSeconds(0.2);
    SceneObject& second = Incoming();
    world.RunSeconds(0.3);
    EXPECT_TRUE(second.ActiveSelf());
    EXPECT_GT(Position(second).z, 2);
    world.RunSeconds(2.0);  // the first is out, the teleport blocked for another 2 s
    SceneObject& third = Incoming();
    world.RunSeconds(0.3);
    EXPECT_TRUE(third.ActiveSelf());
    EXPECT_EQ(Count("teleports"), 1);
}

TEST_F(TeleportTest, WithNoReactivateTimeTheNextBallIsTakenAsSoonAsThePreviousIsOut) {
    MakeTeleport(0);
    Incoming();
    world.RunSeconds(1.1);
    SceneObject& next = Incoming();
    world.RunSeconds(0.2);
    EXPECT_FALSE(next.ActiveSelf());
    EXPECT_EQ(Count("teleports"), 2);
}

}  // namespace
}  // namespace game
