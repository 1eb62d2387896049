// Rigid bodies: forces in the four modes, explosions and their falloff, gravity, drag,
// constant forces, kinematic moves and switching.
#include "engine/math/Mathf.h"
#include "engine/physics/ConstantForce.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <cmath>

namespace engine {
namespace {

class PhysicsRigidbodyTest : public PhysicsFixture {
protected:
    Rigidbody& HeavyBall(const Vector3& position) {
        Rigidbody& body = Body(Ball("Ball", position));
        body.SetMass(2);
        return body;
    }
};

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, for 10 units on a body of mass 2
};

class PhysicsForceTest : public PhysicsRigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceTest, AddForceChangesTheVelocityAsItsModeSays) {
    Rigidbody& body = HeavyBall({0, 0, 0});
    body.AddForce({10, 0, 0}, GetParam().mode);
    Steps(1);
    EXPECT_TRUE(testing::Near(body.Velocity(), {GetParam().expectedSpeed, 0, 0}, 1e-4f));
    Steps(1);
    EXPECT_TRUE(testing::Near(body.Velocity(), {GetParam().expectedSpeed, 0, 0}, 1e-4f)) << "acts once";
}

INSTANTIATE_TEST_SUITE_P(Modes, PhysicsForceTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2 * PhysicsFixture::Step},
                                           ForceCase{ForceMode::Acceleration, 10.0f * PhysicsFixture::Step},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(PhysicsRigidbodyTest, ExplosionsPushAwayFallingOffLinearlyToTheRadius) {
    struct Probe {
        Vector3 position;
        float expectedSpeed;  // force 100, radius 10, impulse mode, mass 2
    };
    const Probe probes[] = {{{0, 0, 0}, 50}, {{2.5f, 0, 0}, 37.5f}, {{0, 0, -5}, 25}, {{0, 7.5f, 0}, 12.5f},
                            {{10.5f, 0, 0}, 0}};
    std::vector<Rigidbody*> bodies;
    for (const Probe& probe : probes) bodies.push_back(&HeavyBall(probe.position * 3.0f));  // apart while built
    for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->GetTransform().SetPosition(probes[i].position);
        Steps(1);  // the world takes the new place
        bodies[i]->AddExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
        Vector3 velocity = bodies[i]->Velocity();
        EXPECT_NEAR(velocity.Magnitude(), probes[i].expectedSpeed, 1e-3f) << "probe " << i;
        Vector3 away = probes[i].position == Vector3::Zero() ? Vector3::Up() : probes[i].position.Normalized();
        if (probes[i].expectedSpeed > 0) {
            EXPECT_TRUE(testing::Near(velocity.Normalized(), away, 1e-4f)) << "probe " << i;
        }
        bodies[i]->GetTransform().SetPosition(probes[i].position * 3.0f);
        bodies[i]->SetVelocity({});
    }
}

TEST_F(PhysicsRigidbodyTest, ExplosionUpwardModifierLiftsAndAForceActsForOneStep) {
    Rigidbody& body = HeavyBall({4, 0, 0});
    body.AddExplosionForce(100, {0, 0, 0}, 10, 1);
    Steps(1);
    // Full strength 60 along (4, 1, 0) from the lowered centre, for one step on mass 2.
    Vector3 expected = Vector3(4, 1, 0).Normalized() * (60.0f / 2 * Step);
    EXPECT_TRUE(testing::Near(body.Velocity(), expected, 1e-4f));
}

TEST_F(PhysicsRigidbodyTest, KinematicBodiesIgnoreForcesAndExplosions) {
    Rigidbody& body = HeavyBall({1, 0, 0});
    body.SetIsKinematic(true);
    body.AddExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    body.AddForce({0, 0, 5}, ForceMode::VelocityChange);
    body.SetVelocity({3, 0, 0});
    Steps(5);
    EXPECT_TRUE(testing::Near(body.Velocity(), {}));
    EXPECT_TRUE(testing::Near(body.Position(), {1, 0, 0}));
}

TEST_F(PhysicsRigidbodyTest, SwitchingKinematicKeepsThePoseAndRestartsFromRest) {
    Physics::SetGravity({0, -10, 0});
    Rigidbody& body = HeavyBall({0, 10, 0});
    Steps(200);
    Vector3 held = body.Position();
    EXPECT_LT(held.y, 9.5f);
    body.SetIsKinematic(true);
    Steps(50);
    EXPECT_TRUE(testing::Near(body.Position(), held));
    EXPECT_TRUE(testing::Near(body.GetTransform().Position(), held));
    EXPECT_TRUE(testing::Near(body.Velocity(), {}));

    body.SetIsKinematic(false);
    EXPECT_TRUE(testing::Near(body.Velocity(), {})) << "from rest";
    Steps(1);
    EXPECT_NEAR(body.Velocity().y, -10 * Step, 1e-5f);
    EXPECT_TRUE(testing::Near(body.Position(), held, 1e-3f));
}

TEST_F(PhysicsRigidbodyTest, MovePositionReachesTheTargetInOneStepWithTheImpliedVelocity) {
    Rigidbody& body = HeavyBall({0, 0, 0});
    body.SetIsKinematic(true);
    body.MovePosition({1, 0, 0});
    Steps(1);
    EXPECT_TRUE(testing::Near(body.GetTransform().Position(), {1, 0, 0}));
    EXPECT_TRUE(testing::Near(body.Velocity(), {1 / Step, 0, 0}, 1e-2f));
    Steps(1);
    EXPECT_TRUE(testing::Near(body.Velocity(), {})) << "no move, no velocity";

    body.GetTransform().SetPosition({5, 0, 0});  // moved directly: a jump, not a motion
    Steps(1);
    EXPECT_TRUE(testing::Near(body.Position(), {5, 0, 0}));
    EXPECT_TRUE(testing::Near(body.Velocity(), {}));
}

// Standing still, a kinematic body keeps the velocity derived when it stopped rather than
// deriving it again each step: a turned body that stood for many steps must still report
// standing and move with its full velocity when it is told to move again.
TEST_F(PhysicsRigidbodyTest, AKinematicBodyThatStoodStillLongMovesAgainWithTheImpliedVelocity) {
    Rigidbody& body = HeavyBall({0, 0, 0});
    body.SetIsKinematic(true);
    body.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    for (int still = 0; still < 3; ++still) {
        Steps(25);
        EXPECT_TRUE(testing::Near(body.Velocity(), {})) << "standing, round " << still;
        EXPECT_LT(body.AngularVelocity().Magnitude(), 1e-2f);
        body.MovePosition(body.Position() + Vector3(0, 0, 1));
        body.MoveRotation(Quaternion::Euler(0, 30.0f + 10.0f * static_cast<float>(still + 1), 0));
        Steps(1);
        EXPECT_TRUE(testing::Near(body.Velocity(), {0, 0, 1 / Step}, 1e-1f)) << "round " << still;
        EXPECT_NEAR(body.AngularVelocity().Magnitude(), 10.0f * Mathf::Deg2Rad / Step, 1.0f);
    }
}

// A kinematic body is not among the bodies Bullet integrates, yet the solver must still see
// its motion: a paddle swept into a resting ball drives it at least at the paddle's speed.
TEST_F(PhysicsRigidbodyTest, AKinematicPaddleDrivesABallAtItsOwnSpeed) {
    Rigidbody& ball = HeavyBall({0, 0, 0});
    SceneObject& paddle = Box("Paddle", {-2, 0, 0}, {1, 2, 2});
    Rigidbody& paddleBody = *paddle.AddComponent<Rigidbody>();
    paddleBody.SetIsKinematic(true);
    constexpr float speed = 10;
    for (int step = 0; step < 100; ++step) {
        paddleBody.MovePosition(paddleBody.Position() + Vector3(speed * Step, 0, 0));
        Steps(1);
    }
    EXPECT_GE(ball.Velocity().x, speed * 0.95f);
    EXPECT_GT(ball.Position().x, paddleBody.Position().x + 0.9f) << "ahead of the paddle, not inside it";
}

// The world lists kinematic bodies from their move until the step that finds them standing: one
// destroyed or switched off in between must leave the list, and the others keep their motion.
TEST_F(PhysicsRigidbodyTest, KinematicBodiesRemovedBetweenTheirMoveAndTheStepLeaveTheStepsAlone) {
    SceneObject& destroyed = Soldier("Destroyed", {0, 0, 0});
    SceneObject& switchedOff = Soldier("Switched off", {3, 0, 0});
    SceneObject& walker = Soldier("Walker", {6, 0, 0});
    Steps(2);
    for (SceneObject* soldier : {&destroyed, &switchedOff, &walker})
        Body(*soldier).MovePosition(Position(*soldier) + Vector3(0, 0, 1));
    DestroyImmediate(&destroyed);
    switchedOff.SetActive(false);
    Steps(1);
    EXPECT_TRUE(testing::Near(Body(walker).Velocity(), {0, 0, 1 / Step}, 1e-1f));
    Steps(1);
    EXPECT_TRUE(testing::Near(Body(walker).Velocity(), {}));

    switchedOff.SetActive(true);
    Body(switchedOff).MovePosition(Position(switchedOff) + Vector3(0, 0, 1));
    Steps(1);
    EXPECT_TRUE(testing::Near(Body(switchedOff).Velocity(), {0, 0, 1 / Step}, 1e-1f)) << "listed again on its return";
}

TEST_F(PhysicsRigidbodyTest, ADynamicBodyMovedThroughItsTransformKeepsItsVelocity) {
    Rigidbody& body = HeavyBall({0, 0, 0});
    body.SetVelocity({0, 0, 5});
    body.GetTransform().SetPosition({3, 0, 0});
    Steps(1);
    EXPECT_TRUE(testing::Near(body.Position(), {3, 0, 5 * Step}, 1e-5f));
    EXPECT_TRUE(testing::Near(body.Velocity(), {0, 0, 5}));
}

TEST_F(PhysicsRigidbodyTest, GravityIsAWorldSettingThatBodiesMayOptOutOf) {
    EXPECT_TRUE(testing::Near(Physics::Gravity(), {}));
    Physics::SetGravity({0, 0, -20});
    Rigidbody& falling = HeavyBall({0, 0, 0});
    Rigidbody& floating = HeavyBall({5, 0, 0});
    floating.SetUseGravity(false);
    Steps(10);
    EXPECT_NEAR(falling.Velocity().z, -20 * 10 * Step, 1e-4f);
    EXPECT_TRUE(testing::Near(floating.Velocity(), {}));
}

TEST_F(PhysicsRigidbodyTest, DragSlowsTheBodyExponentially) {
    Rigidbody& body = HeavyBall({0, 0, 0});
    body.SetDrag(2);
    body.SetVelocity({10, 0, 0});
    Steps(500);
    EXPECT_NEAR(body.Velocity().x, 10 * std::exp(-2.0f), 0.01f);
}

TEST_F(PhysicsRigidbodyTest, AConstantForcePushesEveryStepAndStopsWithTheComponent) {
    // A dead soldier: gravity off, a strong downward push instead.
    Rigidbody& body = HeavyBall({0, 0, 0});
    body.SetUseGravity(false);
    auto* push = body.GetSceneObject().AddComponent<ConstantForce>();
    push->Force = {0, -50, 0};
    push->RelativeForce = {10, 0, 0};
    Steps(10);
    EXPECT_TRUE(testing::Near(body.Velocity(), Vector3(10, -50, 0) / 2 * (10 * Step), 1e-4f));
    DestroyImmediate(push);
    Vector3 before = body.Velocity();
    Steps(10);
    EXPECT_TRUE(testing::Near(body.Velocity(), before));
}

}  // namespace
}  // namespace engine
