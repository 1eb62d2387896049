/*
 * Follows balls through their life under BallsManager: the delayed first spawn, the wait on the
 * slingshot, the throw, the loss in the drain and the replacement. Time passes only when a test
 * runs frames or seconds on the rig's world, so delays are checked by stopping just before and
 * just after they end. A drained ball is noticed in a physics step, and the drain is off while a
 * ball waits, which is why tests throw first and let 0.6 s pass before they drain anything.
 */
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/Tags.h"
#include "game/table/BallsManager.h"
#include "game/table/CameraManager.h"
#include "game/table/InputManager.h"
#include "game/units/BaseHealth.h"
#include "tests/game/table/TableRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

// A base that only counts the reactions of its hits.
class CountingBase : public BaseHealth {
public:
    int hpLost = 0;
    int zeroHp = 0;
    // Left empty so that BaseHealth's own Start does not run and the HP given by the test is what
    // the hits count down from.
    void Start() override {}
    void OnHPLost() override { ++hpLost; }
    void OnZeroHP() override { ++zeroHp; }
};

class BallsManagerTest : public ::testing::Test {
protected:
    // The rig member is built before this body runs, so the configuration is fetched with the
    // table already in place.
    BallsManagerTest() { config = GameplayConfiguration::instance(); }

    bool CameraFollows(const SceneObject& ball) const {
        const auto& followed = rig.cameraManager->ballTR;
        // Compares addresses: the camera must follow this very transform, not one that happens to
        // stand at the same place.
        return std::any_of(followed.begin(), followed.end(),
                           [&](const auto& transform) { return transform.Get() == &ball.GetTransform(); });
    }
    // Puts balls inside the drain's trigger; they are reported after the next physics step.
    void Drain(std::initializer_list<SceneObject*> drained) {
        // The first ball goes to the drain's centre and each further one 2 units to the side, so
        // they are not stacked on a single point.
        float x = 0;
        for (SceneObject* ball : drained) {
            ball->GetComponent<Rigidbody>()->MovePosition(TableRig::DrainCenter + Vector3(x, 0, 0));
            x += 2;
        }
    }
    // A running total for the whole world, so an unchanged count later in a test proves that no
    // ball was reported twice.
    long Lost() { return rig.world.Engine().Summary().Count("lost"); }

    TableRig rig;
    GameplayConfiguration* config = nullptr;
};

TEST_F(BallsManagerTest, FirstBallWaitsOnTheSlingshotHalfASecondAfterTheFirstFrame) {
    rig.world.Frame();  // the first frame: the manager schedules the ball
    double firstFrame = rig.world.GameTime();
    rig.world.RunSeconds(0.45);
    EXPECT_FALSE(rig.balls->newBall);
    EXPECT_FALSE(rig.throwPanel->ActiveSelf());

    SceneObject& ball = rig.WaitForFirstBall();
    // The ball can appear only on a frame, so the delay may be off by one frame of a sixtieth of a
    // second.
    EXPECT_NEAR(rig.world.GameTime() - firstFrame, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(ball.GetTransform().Position(), TableRig::SpawnPoint);
    EXPECT_TRUE(ball.CompareTag(Tags::BALL));
    EXPECT_TRUE(ball.GetComponent<Rigidbody>()->IsKinematic());
    ASSERT_EQ(rig.balls->ballGos.size(), 1u);
    EXPECT_EQ(rig.balls->ballGos[0].Get(), &ball);
    EXPECT_TRUE(CameraFollows(ball));
    EXPECT_TRUE(rig.input->IsThrowBall);
    EXPECT_TRUE(rig.throwPanel->ActiveSelf());

    // A kinematic ball stays where it was placed.
    rig.world.RunSeconds(1);
    EXPECT_EQ(ball.GetTransform().Position(), TableRig::SpawnPoint);
}

TEST_F(BallsManagerTest, ThrowMakesTheWaitingBallDynamicWithNinetyTimesItsStrength) {
    SceneObject& ball = rig.WaitForFirstBall();
    // Called directly, without the slingshot. A unit direction at strength 0.5 gives a speed of
    // 45, split into 0.6 * 45 = 27 and 0.8 * 45 = 36. No frame runs before the velocity is read,
    // so drag has not touched it and the tolerance can be tight.
    rig.balls->ThrowBallInDirection(Vector3(0.6f, 0, 0.8f), 0.5f);

    auto* body = ball.GetComponent<Rigidbody>();
    EXPECT_FALSE(body->IsKinematic());
    Vector3 velocity = body->Velocity();
    EXPECT_NEAR(velocity.x, 27, 1e-4);
    EXPECT_NEAR(velocity.z, 36, 1e-4);
    EXPECT_FALSE(rig.balls->newBall);
    EXPECT_EQ(rig.balls->ballGos.size(), 1u);  // still in play
    EXPECT_EQ(rig.world.Engine().Summary().Count("thrown"), 1);
}

TEST_F(BallsManagerTest, TwoBallsDrainedInTheSameFrameBringExactlyOneNewBall) {
    SceneObject& waiting = rig.WaitForFirstBall();
    rig.ThrowSoftly();
    // Held as Ref because both objects are destroyed during the test: a Ref then tests as false,
    // while the plain reference waiting may no longer be used.
    engine::Ref<SceneObject> first = &waiting;
    engine::Ref<SceneObject> second = &rig.BallInPlay({5, 0.5f, 5});
    rig.world.RunSeconds(0.6);  // the drain is armed 0.5 s after the throw

    Drain({first.Get(), second.Get()});
    rig.world.Frame();
    EXPECT_EQ(rig.world.Log().Count("BallTrigger - ball lost"), 2);
    EXPECT_EQ(Lost(), 2);
    EXPECT_TRUE(rig.balls->ballGos.empty());
    EXPECT_TRUE(rig.cameraManager->ballTR.empty());
    // The tag goes at the moment of loss, while the object itself still exists for another second.
    EXPECT_TRUE(first->CompareTag(Tags::UNTAGGED));

    // Lying in the drain, they are not reported again; they go one second after the loss.
    rig.world.RunSeconds(1.0);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Lost(), 2);

    // One second of the respawn time has already passed since the loss. This stops 0.05 s short of
    // its end, and the next run of 0.1 s crosses it.
    rig.world.RunSeconds(config->BallRespawnTime - 1.0 - 0.05);
    EXPECT_FALSE(rig.balls->newBall);
    rig.world.RunSeconds(0.1);
    ASSERT_TRUE(rig.balls->newBall);
    EXPECT_EQ(rig.balls->ballGos.size(), 1u);
    // Long enough for a second scheduled spawn to show itself, had each of the two losses asked
    // for a ball of its own.
    rig.world.RunSeconds(config->BallRespawnTime + 1);
    EXPECT_EQ(rig.balls->ballGos.size(), 1u);
}

TEST_F(BallsManagerTest, ABallLostWhileAnotherIsInPlayBringsNoNewBallUntilTheLastOneGoes) {
    rig.WaitForFirstBall();
    rig.ThrowSoftly();
    // The manager keeps a thrown ball in its list, so it is still the first entry.
    SceneObject* thrown = rig.balls->ballGos[0].Get();
    SceneObject& extra = rig.BallInPlay({5, 0.5f, 5});
    rig.world.RunSeconds(0.6);

    Drain({thrown});
    // Longer than a respawn takes, so an empty slingshot here means that no ball was scheduled,
    // not that it is late.
    rig.world.RunSeconds(config->BallRespawnTime + 0.5);
    EXPECT_FALSE(rig.balls->newBall);
    ASSERT_EQ(rig.balls->ballGos.size(), 1u);
    EXPECT_EQ(rig.balls->ballGos[0].Get(), &extra);

    Drain({&extra});
    rig.world.RunSeconds(config->BallRespawnTime + 0.1);
    EXPECT_TRUE(rig.balls->newBall);
}

TEST(BallsManagerBaseTest, EachDrainedBallCostsTheBaseOneHitPointOnlyWhenTheRuleIsSet) {
    for (bool hitBase : {true, false}) {
        SCOPED_TRACE(hitBase);
        TableRig table;
        auto* base = table.world.CreateObject("Base").AddComponent<CountingBase>();
        base->HP = 2;
        // The configuration is shared, so the rule is set in both passes rather than relying on
        // what it was before.
        GameplayConfiguration::instance()->HitBaseOnBallLost = hitBase;
        table.WaitForFirstBall();
        table.ThrowSoftly();
        SceneObject* thrown = table.balls->ballGos[0].Get();
        SceneObject& extra = table.BallInPlay({5, 0.5f, 5});
        SceneObject& third = table.BallInPlay({-5, 0.5f, 5});
        table.world.RunSeconds(0.6);

        thrown->GetComponent<Rigidbody>()->MovePosition(TableRig::DrainCenter);
        table.world.Frame();
        EXPECT_EQ(base->HP, hitBase ? 1 : 2);  // other balls are still in play
        EXPECT_EQ(base->hpLost, hitBase ? 1 : 0);
        EXPECT_EQ(base->zeroHp, 0);

        extra.GetComponent<Rigidbody>()->MovePosition(TableRig::DrainCenter);
        third.GetComponent<Rigidbody>()->MovePosition(TableRig::DrainCenter + Vector3(3, 0, 0));
        table.world.Frame();
        // With the rule set, two balls in one frame are two separate hits: HP goes from 1 to 0 and
        // then to -1. Together with the first ball that makes three losses, and the last two find
        // no hit points left.
        EXPECT_EQ(base->HP, hitBase ? -1 : 2);
        EXPECT_EQ(base->hpLost, hitBase ? 3 : 0);
        EXPECT_EQ(base->zeroHp, hitBase ? 2 : 0);  // at 0 and again at -1, as a hit does
    }
}

TEST_F(BallsManagerTest, DrainIgnoresEverythingButBallsAndStaysOffWhileABallWaits) {
    // The crate has a collider and a body just as a ball has, but not the ball's tag. It is tested
    // before the first ball is ready, while the drain is still on.
    SceneObject& stranger = rig.world.CreateObject("Crate");
    stranger.AddComponent<engine::SphereCollider>();
    stranger.AddComponent<Rigidbody>();
    stranger.GetTransform().SetPosition(TableRig::DrainCenter);
    rig.world.Frame(3);
    EXPECT_EQ(Lost(), 0);

    // 0.5 s (real time) after the ball is ready the drain's colliders go off...
    rig.WaitForFirstBall();
    EXPECT_TRUE(rig.drainTrigger->Enabled());
    rig.world.RunSeconds(0.45);
    EXPECT_TRUE(rig.drainTrigger->Enabled());
    rig.world.RunSeconds(0.1);
    EXPECT_FALSE(rig.drainTrigger->Enabled());

    // ...and come on again 0.5 s after the throw.
    rig.Drag(TableRig::SpawnPoint, {TableRig::SpawnPoint + Vector3(0, 0, -3)});
    EXPECT_FALSE(rig.balls->newBall);
    rig.world.RunSeconds(0.45);
    EXPECT_FALSE(rig.drainTrigger->Enabled());
    rig.world.RunSeconds(0.1);
    EXPECT_TRUE(rig.drainTrigger->Enabled());
}

}  // namespace
}  // namespace game
