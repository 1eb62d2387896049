/*
 * Checks what a ball does in answer to its own motion: the dust behind it, the spin of its model,
 * the sound of its hits and its freeze while paused. The fixture puts one ball in play and runs a
 * frame so that the rotator has started before a test touches it. Motion tests set the body's
 * velocity and let frames pass, while hit tests hand the rotator a made-up collision, so the
 * impact speed is exact. Both thresholds, for dust and for sound, are tested at the limit itself
 * and just above it.
 */
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Tags.h"
#include "game/table/BallRotator.h"
#include "tests/game/table/TableRig.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

class BallRotatorTest : public ::testing::Test {
protected:
    BallRotatorTest()
        : ball(rig.BallInPlay({0, 5, 5})),
          rotator(ball.GetComponent<BallRotator>()),
          body(ball.GetComponent<Rigidbody>()) {
        rig.world.Frame();  // the rotator's first frame
    }

    // A contact as the physics step reports it to the ball.
    void Touch(const char* tag, float speed) {
        SceneObject& other = rig.world.CreateObject(std::string("Touched ") + tag);
        other.SetTag(tag);
        engine::Collision collision;
        collision.collider = other.AddComponent<engine::SphereCollider>();
        collision.relativeVelocity = {0, 0, -speed};
        rotator->OnCollisionEnter(collision);
    }

    // Must stay declared before the members below: they are initialised in this order, and the
    // ball comes from the rig.
    TableRig rig;
    SceneObject& ball;
    BallRotator* rotator;
    Rigidbody* body;
};

TEST_F(BallRotatorTest, DustTrailEmitsOnlyAboveFiveUnitsPerSecond) {
    body->SetUseGravity(false);
    body->SetDrag(0);  // the speed stays exactly as set
    EXPECT_FALSE(rotator->TunelParticle->EmissionEnabled());
    // Exactly 5 does not count, 5.01 does, and the final 0 shows that the dust stops again after
    // it was on.
    for (auto [speed, emits] : {std::pair{5.0f, false}, {5.01f, true}, {0.0f, false}}) {
        SCOPED_TRACE(speed);
        body->SetVelocity({0, 0, speed});
        rig.world.Frame();
        EXPECT_EQ(rotator->DustParticle->EmissionEnabled(), emits);
    }
}

TEST_F(BallRotatorTest, ModelSpinsAboutItsOwnAxesByTheVelocityOncePerFrame) {
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 10});
    engine::Quaternion before = rotator->Visual->LocalRotation();
    rig.world.Frame();
    // Undoing the old rotation on the left leaves the turn as seen from the model's own axes,
    // which is what the angles below are read from.
    engine::Quaternion turn = engine::Quaternion::Inverse(before) * rotator->Visual->LocalRotation();
    Vector3 euler = turn.EulerAngles();
    // At 60 frames a second a turn scaled by time would be about 0.17 degrees here instead of 10.
    EXPECT_NEAR(euler.x, 10, 0.05);  // 10 degrees a frame, whatever the frame's length
    EXPECT_NEAR(euler.z, 0, 0.05);
}

TEST_F(BallRotatorTest, WallHitSoundNeedsSpeedAboveThirtyAndAFreeTenthOfASecond) {
    Touch(Tags::WALL, 31);
    EXPECT_EQ(rig.PlayedCount("ball_hit_wall"), 1);
    rig.world.RunSeconds(0.05);
    Touch(Tags::WALL, 40);  // 0.05 s later: inside the slot
    EXPECT_EQ(rig.PlayedCount("ball_hit_wall"), 1);

    rig.world.RunSeconds(0.2);
    // Any fast hit claims the tenth of a second, even one without a sound of its own, so the
    // flipper hit right after it stays silent despite its speed.
    Touch(Tags::UNTAGGED, 50);  // takes the slot and plays nothing
    Touch(Tags::FLIPPER, 50);
    EXPECT_EQ(rig.PlayedCount("ball_hit_wall"), 1);

    rig.world.RunSeconds(0.2);
    Touch(Tags::WALL, 30);  // exactly 30 is not enough
    EXPECT_EQ(rig.PlayedCount("ball_hit_wall"), 1);
    rig.world.RunSeconds(0.2);
    // A flipper sounds like a wall once the slot is free and the speed is over 30.
    Touch(Tags::FLIPPER, 30.5f);
    EXPECT_EQ(rig.PlayedCount("ball_hit_wall"), 2);
}

TEST_F(BallRotatorTest, PausedBallFreezesAndStartsAgainFromRest) {
    body->SetVelocity({3, 0, 8});
    rotator->PauseBall(true);
    EXPECT_TRUE(body->IsKinematic());
    Vector3 frozen = ball.GetTransform().Position();
    rig.world.RunSeconds(0.5);
    EXPECT_EQ(ball.GetTransform().Position(), frozen);

    rotator->PauseBall(false);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
    rig.world.RunSeconds(0.2);  // only gravity moves it: straight down, none of the old velocity
    Vector3 now = ball.GetTransform().Position();
    EXPECT_LT(now.y, frozen.y - 0.1f);
    // With its old velocity the ball would have gone 3 * 0.2 = 0.6 along x and 8 * 0.2 = 1.6 along
    // z in this time.
    EXPECT_NEAR(now.x, frozen.x, 1e-4);
    EXPECT_NEAR(now.z, frozen.z, 1e-4);
}

}  // namespace
}  // namespace game
