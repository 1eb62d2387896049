/*
 * Blows up balls on a table rig and checks what follows: which ball goes, what the shockwave
 * moves, when the next ball comes and how the blast effect is reused. The fixture leaves two balls
 * in play, both floating without gravity, so that a change in motion can be put down to the blast.
 * ExplodeBall takes the newer ball first and schedules a replacement, which arrives after the
 * configured respawn time. The tests therefore alternate between explosions and stretches of game
 * time, and read the results from the ball list, the camera's list and the summary counts.
 */
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/PooledObject.h"
#include "game/table/BallsManager.h"
#include "game/table/CameraManager.h"
#include "tests/game/table/TableRig.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Ref;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

class BallExplosionTest : public ::testing::Test {
protected:
    BallExplosionTest() {
        config = GameplayConfiguration::instance();
        rig.WaitForFirstBall();
        rig.ThrowSoftly();
        // The thrown ball is first in the list and the one added next is the newer. The tests rely
        // on this order, since the explosion picks the newer.
        older = rig.balls->ballGos[0];
        newer = &rig.BallInPlay(Center);
        Float(*newer);
        Float(*older).SetVelocity(Vector3::Zero());  // held still where the throw left it
    }

    // Bodies hang in the air without gravity, so only the explosion moves them.
    static Rigidbody& Float(SceneObject& object) {
        auto* body = object.GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        return *body;
    }
    // A floating sphere for the shockwave to act on. A free one shows the push in its velocity, a
    // kinematic one must stay where it is.
    Rigidbody& Crate(const Vector3& at, bool kinematic) {
        SceneObject& crate = rig.world.CreateObject("Crate");
        crate.GetTransform().SetPosition(at);
        crate.AddComponent<engine::SphereCollider>();
        auto* body = crate.AddComponent<Rigidbody>();
        body->SetIsKinematic(kinematic);
        return Float(crate);
    }
    long Explosions() { return rig.world.Engine().Summary().Count("explosions"); }

    // The newer ball floats here, so this is also the middle of the blast, and the crates are
    // placed relative to it.
    static constexpr Vector3 Center{6, 3, 10};
    TableRig rig;
    GameplayConfiguration* config = nullptr;
    // A Ref turns empty once its ball is blown up, even if the pool later hands out the same
    // object again, so it is safe to test after the explosion where a plain pointer would not
    // tell.
    Ref<SceneObject> older, newer;
};

TEST_F(BallExplosionTest, ExplodesTheNewerBallAndStillBringsANewOneOntoTheSlingshot) {
    rig.balls->ExplodeBall();
    rig.world.Frame();
    EXPECT_FALSE(newer);
    ASSERT_TRUE(older);
    ASSERT_EQ(rig.balls->ballGos.size(), 1u);
    EXPECT_EQ(rig.balls->ballGos[0], older);
    // The camera keeps its own list of balls to follow, which must lose the exploded ball together
    // with the manager's list.
    ASSERT_EQ(rig.cameraManager->ballTR.size(), 1u);
    EXPECT_EQ(rig.cameraManager->ballTR[0].Get(), &older->GetTransform());
    EXPECT_EQ(Explosions(), 1);
    SceneObject* ring = rig.world.ActiveScene().Find("BallBlast Pool");
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->GetTransform().ChildCount(), 1);
    EXPECT_EQ(ring->GetTransform().GetChild(0)->Position(), Center);

    // Stops just short of the respawn: of the 0.05 s left, the frame above has already used about
    // 0.017. The 0.1 s that follows carries the clock past it.
    rig.world.RunSeconds(config->BallRespawnTime - 0.05);
    EXPECT_FALSE(rig.balls->newBall);
    rig.world.RunSeconds(0.1);
    ASSERT_TRUE(rig.balls->newBall);
    EXPECT_EQ(rig.balls->ballGos.size(), 2u);
}

TEST_F(BallExplosionTest, ShockwavePushesFreeBodiesInRangeAndLeavesBallsAndKinematicBodiesAlone) {
    // Distances are built from the configured radius, so the test still holds when that value is
    // tuned: two crates and the older ball sit at 0.4 of it, the far crate 1.5 units beyond it.
    float radius = config->BumperShockwaveRadius;
    Rigidbody& near = Crate(Center + Vector3(radius * 0.4f, 0, 0), false);
    Rigidbody& far = Crate(Center + Vector3(0, 0, radius + 1.5f), false);
    Rigidbody& fixed = Crate(Center + Vector3(-radius * 0.4f, 0, 0), true);
    Vector3 fixedAt = fixed.GetTransform().Position();
    // The older ball is brought as close as the near crate, so its staying at rest cannot be
    // explained by distance. The frame after it lets the move take effect before the blast.
    older->GetComponent<Rigidbody>()->MovePosition(Center + Vector3(0, 0, -radius * 0.4f));
    rig.world.Frame();

    rig.balls->ExplodeBall();
    rig.world.Frame();
    Vector3 push = near.Velocity();
    EXPECT_GT(push.x, 1.0f);                 // away from the ball...
    EXPECT_GT(push.y, 0.0f);                 // ...and lifted by the upward modifier
    EXPECT_EQ(far.Velocity(), Vector3::Zero());
    EXPECT_EQ(fixed.GetTransform().Position(), fixedAt);
    EXPECT_LT(older->GetComponent<Rigidbody>()->Velocity().Magnitude(), 0.01f);
}

TEST_F(BallExplosionTest, ExplosionsInQuickSuccessionLeaveOneBallOnTheSlingshot) {
    rig.balls->ExplodeBall();
    rig.balls->ExplodeBall();  // both balls in the same frame: two new balls are scheduled
    rig.world.Frame();
    EXPECT_TRUE(rig.balls->ballGos.empty());
    EXPECT_EQ(Explosions(), 2);

    // The extra second lets both scheduled balls fall due, so the second one has had its chance to
    // appear and was turned away by the ball already waiting.
    rig.world.RunSeconds(config->BallRespawnTime + 1);
    ASSERT_TRUE(rig.balls->newBall);
    EXPECT_EQ(rig.balls->ballGos.size(), 1u);
    EXPECT_EQ(rig.world.Engine().Summary().Count("newBalls"), 2);  // the first, then only one more
}

TEST_F(BallExplosionTest, NothingToExplodeOrOnlyTheWaitingBallLeavesEverythingAsItIs) {
    // Clears both balls of the fixture, so the replacement on the slingshot is the only ball there
    // is. These two explosions are the 2 that the later counts must not exceed.
    rig.balls->ExplodeBall();
    rig.balls->ExplodeBall();
    rig.world.RunSeconds(config->BallRespawnTime + 0.1);
    SceneObject* waiting = rig.balls->newBall.Get();
    ASSERT_NE(waiting, nullptr);

    rig.balls->ExplodeBall();  // refused: the slingshot keeps its ball
    // Waits a full respawn time, because a wrongly accepted explosion could also show itself late,
    // as another ball.
    rig.world.RunSeconds(config->BallRespawnTime + 0.1);
    EXPECT_EQ(rig.balls->newBall.Get(), waiting);
    EXPECT_EQ(rig.balls->ballGos.size(), 1u);
    EXPECT_EQ(Explosions(), 2);

    rig.ThrowSoftly();
    rig.world.RunSeconds(0.6);
    // Puts the ball straight into the drain instead of waiting for it to roll there. The next
    // frame registers the loss.
    waiting->GetComponent<Rigidbody>()->MovePosition(TableRig::DrainCenter);
    rig.world.Frame();
    ASSERT_TRUE(rig.balls->ballGos.empty());
    rig.balls->ExplodeBall();  // between a loss and the next ball: nothing happens
    EXPECT_EQ(Explosions(), 2);
    rig.world.RunSeconds(config->BallRespawnTime + 1);
    EXPECT_EQ(rig.balls->ballGos.size(), 1u);
}

// The blast: its ring races out and is gone after its lifetime, the picture shakes, and the
// whole effect goes back to its pool for the next explosion to reuse.
TEST_F(BallExplosionTest, TheBlastsRingGrowsAndGoesTheCameraShakesAndTheBlastReturnsToItsPool) {
    rig.balls->ExplodeBall();
    rig.world.Frame();
    SceneObject* pool = rig.world.ActiveScene().Find("BallBlast Pool");
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->GetTransform().ChildCount(), 1);
    SceneObject& blast = pool->GetTransform().GetChild(0)->GetSceneObject();
    auto& ring = *blast.GetTransform().Find("Ring")->GetSceneObject().GetComponent<engine::ParticleEffect>();
    ASSERT_EQ(ring.ParticleCount(), 1);
    EXPECT_TRUE(ring.Flat);
    rig.world.Frame();
    EXPECT_TRUE(rig.cameraManager->IsShaking()) << "the blast jolts the picture";

    float size = ring.Particles()[0].size;
    // The ring has to grow in each of 20 frames, about a third of a second, and its single
    // particle has to live through them all.
    for (int frame = 0; frame < 20; ++frame) {
        rig.world.Frame();
        ASSERT_EQ(ring.ParticleCount(), 1);
        EXPECT_GT(ring.Particles()[0].size, size);
        size = ring.Particles()[0].size;
    }
    // Particle size is a diameter, hence twice the radius. The ring must have reached at least 80%
    // of the shockwave's range.
    EXPECT_GT(size, 2 * config->BumperShockwaveRadius * 0.8f) << "out to about the blast's reach";
    // Runs a whole lifetime on top of the frames already gone, so the particle is past its end.
    rig.world.RunSeconds(ring.StartLifetime);
    EXPECT_EQ(ring.ParticleCount(), 0);
    EXPECT_FALSE(rig.cameraManager->IsShaking());

    rig.world.RunSeconds(1.6);
    EXPECT_FALSE(blast.ActiveSelf());
    EXPECT_TRUE(blast.GetComponent<PooledObject>()->IsSpare());

    // The pool switches a finished blast off instead of destroying it, which is why the reference
    // taken earlier is still valid and the same object comes back active.
    PooledObject* next = AssetsConfiguration::instance()->BallBlast_particle->GetPooledInstance<PooledObject>();
    EXPECT_EQ(&next->GetSceneObject(), &blast) << "the next blast is the same one, taken again";
    EXPECT_TRUE(blast.ActiveSelf());
}

}  // namespace
}  // namespace game
