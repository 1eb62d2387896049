#include "game/units/ShieldBearerUnit.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Layers.h"
#include "tests/game/units/BattleRig.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class ShieldBearerUnitTest : public ::testing::Test {
protected:
    ShieldBearerUnitTest() : bearer(dynamic_cast<ShieldBearerUnit&>(rig.Soldier("ShieldBearer", {0, 0, 0}))) {
        rig.world.Frame();
    }

    /// Runs until the ball has come back or `seconds` have passed.
    void RunUntilBounced(engine::SceneObject& ball, double seconds) {
        auto* body = ball.GetComponent<engine::Rigidbody>();
        const double end = rig.world.GameTime() + seconds;
        while (rig.world.GameTime() < end && body->Velocity().z < 0) rig.world.Frame();
    }

    /// Sends a fast ball sideways across the front of the shield, close enough to graze it and
    /// clear of the bearer's body; true when it came out on the far side, still on its way.
    /// Fast, so that it arrives before a fallen bearer has sunk far.
    bool BallCrossesTheShield() {
        const engine::Vector3 shield = bearer.Shield->GetTransform().Position();
        engine::SceneObject& ball = rig.Ball({shield.x + 2, shield.y, shield.z + 0.45f}, {-10, 0, 0});
        ball.SetLayer(Layers::BALL_INT);  // as the table's balls are
        auto* body = ball.GetComponent<engine::Rigidbody>();
        const double end = rig.world.GameTime() + 0.5;
        while (rig.world.GameTime() < end && body->Position().x > shield.x - 2) rig.world.Frame();
        return body->Position().x <= shield.x - 2 && body->Velocity().x < 0;
    }

    BattleRig rig;
    ShieldBearerUnit& bearer;
};

TEST_F(ShieldBearerUnitTest, TheShieldStopsOneBallAndBreaksAndTheNextBallKnocksTheBearerOver) {
    // The bearer faces +Z, its shield in front of it.
    engine::SceneObject& first = rig.Ball({0, 0.8f, 4}, {0, 0, -6});
    RunUntilBounced(first, 2.0);
    rig.world.Frame();

    EXPECT_GT(first.GetComponent<engine::Rigidbody>()->Velocity().z, 0.0f) << "bounced off the solid shield";
    EXPECT_FALSE(bearer.HasShield());
    EXPECT_FALSE(bearer.IsDead);
    EXPECT_EQ(rig.PlayedCount("enemy_shield_hit"), 1);
    engine::Destroy(&first);

    rig.Ball({0, 0.8f, 4}, {0, 0, -6});
    rig.world.RunSeconds(1.0);
    EXPECT_TRUE(bearer.IsDead);
    EXPECT_EQ(rig.Count("killedByBall"), 1);
    EXPECT_EQ(rig.PlayedCount("enemy_shield_hit"), 1);
}

TEST_F(ShieldBearerUnitTest, AFallenBearersShieldLetsTheBallThrough) {
    bearer.OnDeathByHit();
    EXPECT_TRUE(BallCrossesTheShield());
    EXPECT_TRUE(bearer.HasShield()) << "the ball never touched it";
    EXPECT_EQ(rig.PlayedCount("enemy_shield_hit"), 0);
}

TEST_F(ShieldBearerUnitTest, AStandingBearersShieldStopsTheSameBall) {
    EXPECT_FALSE(BallCrossesTheShield());
    EXPECT_FALSE(bearer.HasShield());
    EXPECT_EQ(rig.PlayedCount("enemy_shield_hit"), 1);
}

TEST_F(ShieldBearerUnitTest, ABearerTakenAgainFromItsPoolCarriesItsShieldAsAuthored) {
    const int authoredLayer = bearer.Shield->Layer();
    // Broken by a ball, then the bearer reaches the base and goes back to its pool at once.
    engine::SceneObject& ball = rig.Ball({0, 0.8f, 4}, {0, 0, -6});
    RunUntilBounced(ball, 2.0);
    rig.world.Frame();
    engine::Destroy(&ball);
    ASSERT_FALSE(bearer.HasShield());
    bearer.OnDeathByBase();

    auto& again = dynamic_cast<ShieldBearerUnit&>(rig.Soldier("ShieldBearer", {0, 0, 0}));
    ASSERT_EQ(&again, &bearer) << "the pool hands the same soldier out";
    EXPECT_TRUE(again.HasShield());
    EXPECT_EQ(again.Shield->Layer(), authoredLayer);

    // Killed with its shield up: the shield leaves the ball's layer, and comes back to it.
    again.OnDeathByHit();
    rig.world.RunSeconds(2.5);
    auto& third = dynamic_cast<ShieldBearerUnit&>(rig.Soldier("ShieldBearer", {0, 0, 0}));
    ASSERT_EQ(&third, &bearer);
    EXPECT_TRUE(third.HasShield());
    EXPECT_EQ(third.Shield->Layer(), authoredLayer);
}

}  // namespace
}  // namespace game
