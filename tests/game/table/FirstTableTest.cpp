// The first table as the player meets it (the TableTest scene: the Level_01 table without a
// battle), played through the player's own input: how far a slingshot pull and a flip carry
// the ball, and that a ball left alone always ends in the drain without leaving the table.
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameplayConfiguration.h"
#include "game/table/BallSpawner.h"
#include "game/table/BallsManager.h"
#include "game/table/InputManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using engine::PointerPhase;
using engine::SceneObject;
using engine::Vector3;

// The table's playing field inside its walls.
constexpr float HALF_WIDTH = 20;
constexpr float BOTTOM = -6;
constexpr float TOP = 62;
constexpr float UPPER_THIRD = BOTTOM + (TOP - BOTTOM) * 2 / 3;
// The slingshot holds the ball 5 units deep at most.
constexpr float FULL_PULL = 5;
// The left flipper: pivot, rest yaw and blade length.
constexpr Vector3 LEFT_PIVOT{-6.5f, 0, 5};
constexpr float LEFT_REST_YAW = 25;
constexpr float BLADE = 5.4f;

class FirstTableTest : public ::testing::Test {
protected:
    FirstTableTest() {
        world.UseBuildList();
        EXPECT_NE(world.Engine().Scenes().LoadSceneNow("TableTest"), nullptr);
    }

    BallsManager& Balls() { return *BallsManager::instance; }

    SceneObject& WaitForBallOnSlingshot() {
        for (int i = 0; i < 600 && !(Balls().newBall && InputManager::instance->IsThrowBall); ++i) world.Frame();
        EXPECT_TRUE(Balls().newBall);
        return *Balls().newBall;
    }

    engine::Vector2 Screen(const Vector3& world) { return engine::Camera::Main()->WorldToScreenPoint(world).XY(); }

    void Finger(PointerPhase phase, const Vector3& at) {
        engine::Input::System().InjectPointer({0, phase, Screen(at)});
        world.Frame();
    }

    /// Pulls the waiting ball back by `pull` (x across, z down the table) in a few moves and lets go.
    SceneObject& Throw(const Vector3& pull) {
        SceneObject& ball = WaitForBallOnSlingshot();
        const Vector3 rest = ball.GetTransform().Position();
        Finger(PointerPhase::Down, rest);
        for (int step = 1; step <= 6; ++step) Finger(PointerPhase::Move, rest + pull * (step / 6.0f));
        Finger(PointerPhase::Up, rest + pull);
        return ball;
    }

    /// Runs until the ball is gone or `seconds` have passed; returns the highest z it reached.
    float HighestZ(SceneObject& ball, double seconds) {
        engine::Ref<SceneObject> tracked = &ball;
        float highest = -100;
        for (double end = world.GameTime() + seconds; tracked && world.GameTime() < end;) {
            highest = std::max(highest, tracked->GetTransform().Position().z);
            world.Frame();
        }
        return highest;
    }

    testing_support::TestWorld world;
};

TEST_F(FirstTableTest, TheLevelSetsTheSlopesGravityDownTheTable) {
    const Vector3 gravity = engine::Physics::Gravity();
    EXPECT_LT(gravity.y, -20.0f);  // the ball is held on the table
    EXPECT_LT(gravity.z, -5.0f);   // and rolls down it towards the drain
    EXPECT_NEAR(gravity.x, 0.0f, 1e-4f);
}

TEST_F(FirstTableTest, AFullPullSendsTheBallToTheTopOfTheTable) {
    SceneObject& full = Throw({1.2f, 0, -FULL_PULL});  // aimed up past the left of the bumpers
    EXPECT_GT(HighestZ(full, 1.5), TOP - 3) << "a full pull should reach the top wall";
}

// Balls thrown at random and never flipped: every one (extra balls from the lift included) stays
// inside the walls and ends in the drain, so the table has no hole and no flat spot to rest on.
TEST_F(FirstTableTest, UnflippedBallsStayOnTheTableAndAllEndInTheDrain) {
    engine::Random::InitState(7);
    for (int throwNumber = 0; throwNumber < 8; ++throwNumber) {
        SCOPED_TRACE(throwNumber);
        const long lostBefore = world.Engine().Summary().Count("lost");
        Throw({engine::Random::Range(-3.0f, 3.0f), 0, -engine::Random::Range(1.5f, FULL_PULL)});
        const double giveUp = world.GameTime() + 60;
        while (!Balls().ballGos.empty() && !Balls().newBall && world.GameTime() < giveUp) {
            for (const engine::Ref<SceneObject>& ball : Balls().ballGos) {
                if (!ball || !ball->ActiveInHierarchy()) continue;  // gone, or inside a teleport
                const Vector3 at = ball->GetTransform().Position();
                ASSERT_TRUE(std::abs(at.x) < HALF_WIDTH && at.z > BOTTOM - 0.6f && at.z < TOP && at.y > 0.3f && at.y < 4)
                    << "a ball left the table at " << at.x << ", " << at.y << ", " << at.z;
            }
            world.Frame();
        }
        ASSERT_LT(world.GameTime(), giveUp) << "a ball never drained";
        EXPECT_GT(world.Engine().Summary().Count("lost"), lostBefore);
    }
}

// An explosion brings a new ball even while another is in play; that other ball must still be
// lost when it reaches the drain, or it would lie in the pit for good and no further ball would
// ever come.
TEST_F(FirstTableTest, ABallInPlayIsLostWhileANewBallWaitsOnTheSlingshot) {
    SceneObject& first = Throw({0.5f, 0, -1.5f});
    engine::FindObjectOfType<BallSpawner>()->SpawnBall();  // an extra ball joins it
    for (int i = 0; i < 300 && Balls().ballGos.size() < 2; ++i) world.Frame();
    ASSERT_EQ(Balls().ballGos.size(), 2u);
    engine::Input::System().InjectKey(engine::KeyCode::Space, true);  // the extra ball goes up
    world.Frame();
    engine::Input::System().InjectKey(engine::KeyCode::Space, false);
    ASSERT_EQ(Balls().ballGos.size(), 1u);
    ASSERT_EQ(Balls().ballGos.front().Get(), &first);

    const long lostBefore = world.Engine().Summary().Count("lost");
    engine::Ref<SceneObject> inPlay = &first;
    for (double giveUp = world.GameTime() + 60; world.GameTime() < giveUp && inPlay; world.Frame())
        if (Balls().newBall) inPlay->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, -20});  // straight down
    EXPECT_FALSE(inPlay) << "the ball in play was never lost";
    EXPECT_EQ(world.Engine().Summary().Count("lost"), lostBefore + 1);
    ASSERT_TRUE(Balls().newBall);
    EXPECT_EQ(Balls().ballGos.size(), 1u);  // only the waiting ball
}

// Where along the left flipper's blade (a share of its length) the rolling ball is when the
// player presses.
class FlipTimingTest : public FirstTableTest, public ::testing::WithParamInterface<float> {
protected:
    static Vector3 OnBlade(float share) {
        const float yaw = LEFT_REST_YAW * 3.14159265f / 180.0f;
        const Vector3 along(std::cos(yaw), 0, -std::sin(yaw));
        const Vector3 up(std::sin(yaw), 0, std::cos(yaw));
        return LEFT_PIVOT + along * (BLADE * share) + up * 0.95f + Vector3(0, 0.5f, 0);
    }
    static float ShareAlong(const Vector3& position) {
        const float yaw = LEFT_REST_YAW * 3.14159265f / 180.0f;
        return Vector3::Dot(position - LEFT_PIVOT, Vector3(std::cos(yaw), 0, -std::sin(yaw))) / BLADE;
    }
};

TEST_P(FlipTimingTest, AWellTimedFlipSendsTheBallIntoTheUpperThird) {
    SceneObject& ball = Throw({0.5f, 0, -1.5f});
    world.RunSeconds(1.5);  // the flippers close behind the throw
    ball.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3::Zero());
    ball.GetTransform().SetPosition(OnBlade(0.25f));
    world.Frame();
    for (int i = 0; i < 120 && ShareAlong(ball.GetTransform().Position()) < GetParam(); ++i) world.Frame();
    ASSERT_GE(ShareAlong(ball.GetTransform().Position()), GetParam()) << "the ball should roll down the blade";
    engine::Input::System().InjectKey(engine::KeyCode::LeftArrow, true);
    const float highest = HighestZ(ball, 2.0);
    engine::Input::System().InjectKey(engine::KeyCode::LeftArrow, false);
    EXPECT_GT(highest, UPPER_THIRD);
}

INSTANTIATE_TEST_SUITE_P(Shares, FlipTimingTest, ::testing::Values(0.4f, 0.55f, 0.7f, 0.85f));

TEST_F(FlipTimingTest, AHeldFlipperCatchesABallFromTheInlaneHoldsItAndShootsItOnceLoweredAndFlipped) {
    SceneObject& ball = Throw({0.5f, 0, -1.5f});
    world.RunSeconds(1.5);
    engine::Input::System().InjectKey(engine::KeyCode::A, true);
    world.RunSeconds(0.3);
    // On the left inlane guide, halfway down it.
    ball.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3::Zero());
    ball.GetTransform().SetPosition({-14.4f, 0.5f, 12.1f});
    world.RunSeconds(2.5);  // down the guide onto the raised blade
    for (double until = world.GameTime() + 2; world.GameTime() < until; world.Frame())
        ASSERT_LT(Vector3::Distance(ball.GetTransform().Position(), LEFT_PIVOT + Vector3(0, 0.5f, 0)), 2.5f)
            << "the ball should stay in the cradle by the pivot while the flipper is held";

    engine::Input::System().InjectKey(engine::KeyCode::A, false);
    for (int i = 0; i < 180 && ShareAlong(ball.GetTransform().Position()) < 0.5f; ++i) world.Frame();
    ASSERT_GE(ShareAlong(ball.GetTransform().Position()), 0.5f) << "lowered, the flipper lets the ball roll";
    engine::Input::System().InjectKey(engine::KeyCode::A, true);
    EXPECT_GT(HighestZ(ball, 2.0), UPPER_THIRD);
    engine::Input::System().InjectKey(engine::KeyCode::A, false);
}

}  // namespace
}  // namespace game
