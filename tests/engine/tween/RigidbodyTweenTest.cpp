/*
 * Tweens a kinematic rigidbody and checks that it advances in fixed steps, not once per frame. The
 * body, its velocity and the object's transform must agree at the end. Further checks cover one
 * move replacing another and tweens ending when their body is destroyed.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/engine/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using engine::testing::Near;
using engine::testing::SameRotation;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

class RigidbodyTweenTest : public ::testing::Test {
protected:
    TestWorld world{TestWorldOptions{.registerGame = false}};
    SceneObject& paddle = world.CreateObject("Paddle");
    // Must stay below the paddle: members are initialized in declaration order, and MakeBody adds
    // its components to that object.
    Rigidbody& body = MakeBody();

    Rigidbody& MakeBody() {
        Rigidbody& made = *paddle.AddComponent<Rigidbody>();
        made.SetIsKinematic(true);
        paddle.AddComponent<BoxCollider>()->SetSize({3, 0.5f, 0.5f});
        return made;
    }
};

TEST_F(RigidbodyTweenTest, TurnAdvancesInEveryFixedStepThroughTheBodysMoves) {
    Tween turn = Tween::Rotate(body, Vector3(0, 60, 0), 0.1f).SetEase(Ease::Linear);
    world.Frame();  // 1/60 s holds 8 fixed steps of 1/500 s
    // Eight steps cover 0.016 s of the 0.1 s turn, so the body has turned 9.6 degrees.
    EXPECT_NEAR(Quaternion::Angle(body.Rotation(), Quaternion::Identity()), 60.0f * 8 * 0.002f / 0.1f, 0.01f);
    // Moved through MoveRotation, the body turns with the speed of the swing: 60 degrees in 0.1 s.
    EXPECT_NEAR(body.AngularVelocity().Magnitude(), 60.0f * 0.017453292f / 0.1f, 0.05f);
    // Five frames make 0.0833 s, which holds 41 full steps, so the turn is still short of its 50.
    world.Frame(4);
    EXPECT_TRUE(turn.IsActive());
    world.Frame();  // the 50th step ends the turn
    EXPECT_FALSE(turn.IsActive());
    EXPECT_TRUE(SameRotation(body.Rotation(), Quaternion::Euler(0, 60, 0)));
    EXPECT_TRUE(SameRotation(paddle.GetTransform().Rotation(), Quaternion::Euler(0, 60, 0)));
}

TEST_F(RigidbodyTweenTest, ReplacingMoveTakesOverAndTheTweenDiesWithItsBody) {
    Tween out = Tween::Move(body, {0, 0, 2}, 0.05f).SetEase(Ease::Linear);
    // About 0.032 s of 0.05 s has run, so z is near 1.28, well past the 0.5 checked below.
    world.Frame(2);
    float reached = body.Position().z;
    EXPECT_GT(reached, 0.5f);
    Tween back = Tween::Move(body, {0, 0, 0}, 0.05f).SetEase(Ease::Linear).SetReplace();
    // SetReplace ends the older move at once, without waiting for a frame.
    EXPECT_FALSE(out.IsActive());
    world.Frame();
    EXPECT_LT(body.Position().z, reached);
    // Four frames in all give 0.067 s, more than the 0.05 s the way back takes.
    world.Frame(3);
    EXPECT_FALSE(back.IsActive());
    EXPECT_TRUE(Near(paddle.GetTransform().Position(), Vector3::Zero()));

    Tween::Rotate(body, Vector3(0, 90, 0), 1.0f);
    Tween spin = Tween::Rotate(body, Vector3(0, -90, 0), 1.0f);
    // Only the component is destroyed here, not the paddle. The turns last a second, so two frames
    // couldn't have ended them by themselves.
    Destroy(&body);
    world.Frame(2);
    EXPECT_FALSE(spin.IsActive());
}

}  // namespace
}  // namespace engine
