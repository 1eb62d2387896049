/*
 * Checks the ways an enemy soldier can die and what each death sets off: the count for its cause,
 * the spawner's population, the formation slot, the physics body, the sound and the pooled
 * effects. Soldiers come from a BattleRig, and deaths are caused either by a real ball or by
 * calling the soldier's own death and hit methods. Time is then run past fixed marks, at 1.75
 * seconds for the blood stain and 2 seconds for the return to the pool, with checks on both sides
 * of each.
 */
#include "game/units/EnemyUnit.h"

#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/UnitsFormationBase.h"
#include "tests/game/units/BattleRig.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vector3;

class EnemyUnitTest : public ::testing::Test {
protected:
    BattleRig rig;
};

struct BallSpeedCase {
    float speed;
    bool dies;
};

class EnemyUnitBallSpeedTest : public EnemyUnitTest, public ::testing::WithParamInterface<BallSpeedCase> {};

TEST_P(EnemyUnitBallSpeedTest, OnlyABallOfTwoUnitsPerSecondOrMoreKnocksASoldierOver) {
    EnemyUnit& soldier = rig.Soldier("Footman", {0, 0, 0});
    auto* body = soldier.GetComponent<engine::Rigidbody>();
    // The ball starts 3 units in front of the soldier, so at 2.0 units per second it covers the
    // distance to the centre in 1.5 seconds, inside the 2-second limit of the loop below.
    rig.Ball({0, 0.8f, -3}, {0, 0, GetParam().speed});

    // Run until the ball is just inside the soldier's trigger.
    while (rig.world.GameTime() < 2.0 && !soldier.IsDead) rig.world.Frame();
    // After a kill just over one frame passes, so the push and the effects are still there to be
    // checked. A surviving soldier gets 1.5 seconds more, which gives the slow ball time to move
    // on through it.
    rig.world.RunSeconds(GetParam().dies ? 0.02 : 1.5);

    EXPECT_EQ(soldier.IsDead, GetParam().dies);
    EXPECT_EQ(rig.Count("killedByBall"), GetParam().dies ? 1 : 0);
    EXPECT_EQ(rig.spawner->EnemyPopulation, GetParam().dies ? 0 : 1);
    // A living soldier is a kinematic trigger; death turns it into a solid body that physics
    // moves.
    EXPECT_EQ(body->IsKinematic(), !GetParam().dies);
    EXPECT_EQ(soldier.GetComponent<engine::Collider>()->IsTrigger(), !GetParam().dies);
    if (GetParam().dies) {
        EXPECT_GT(body->Velocity().z, 0.0f) << "pushed along the ball's way";
        EXPECT_EQ(rig.PlayedCount("enemy_hit"), 1);
        EXPECT_EQ(rig.ActiveInPool("Ghost").size(), 1u);
        EXPECT_EQ(rig.ActiveInPool("EnemyDie").size(), 1u);
    } else {
        EXPECT_EQ(rig.PlayedCount("enemy_hit"), 0);
    }
}

// The two speeds sit on either side of the threshold, and 2.0 itself must kill, so a strict
// comparison would fail the second case.
INSTANTIATE_TEST_SUITE_P(Speeds, EnemyUnitBallSpeedTest,
                         ::testing::Values(BallSpeedCase{1.9f, false}, BallSpeedCase{2.0f, true}));

TEST_F(EnemyUnitTest, ASoldierKilledTwiceInOneFrameReportsItsDeathOnce) {
    // The second soldier stays alive so that the formation still has a member and is not returned
    // to its pool before its slots are read.
    std::vector<EnemyUnit*> soldiers = rig.Soldiers("Footman", {{0, 0, 0}, {5, 0, 0}});
    EnemyUnit& soldier = *soldiers[0];
    UnitsFormationBase* formation = soldier.Formation.Get();
    ASSERT_EQ(rig.spawner->EnemyPopulation, 2);

    soldier.OnDeathByPhysics();  // a shockwave, then an arrow and the base in the same frame
    soldier.OnDeathByHit();
    soldier.OnDeathByBase();
    rig.world.Frame();

    EXPECT_TRUE(soldier.IsDead);
    EXPECT_EQ(rig.spawner->EnemyPopulation, 1);
    EXPECT_EQ(rig.spawner->AllNPCs.size(), 1u);
    // The dead soldier's slot is set to null rather than erased, so the other soldier keeps index
    // 1.
    EXPECT_EQ(formation->UnitsInFormation[0].Get(), nullptr);
    EXPECT_EQ(formation->UnitsInFormation[1].Get(), soldiers[1]);
    // The first cause wins: the shockwave is counted, and the two later calls add nothing to their
    // own counts.
    EXPECT_EQ(rig.Count("killedByShockwave"), 1);
    EXPECT_EQ(rig.Count("killedByProjectile") + rig.Count("reachedBase"), 0);
    EXPECT_TRUE(soldier.GetSceneObject().ActiveSelf()) << "not sent back to its pool by the base";
    EXPECT_EQ(rig.PlayedCount("enemy_hit"), 1);
    EXPECT_EQ(rig.ActiveInPool("Ghost").size(), 1u);
    // Exactly one force component, so repeated death calls must not stack them and double the
    // pull.
    ASSERT_EQ(soldier.GetSceneObject().GetComponents<engine::ConstantForce>().size(), 1u);
    EXPECT_TRUE(soldier.GetComponent<engine::ConstantForce>()->Enabled()) << "the fall pulls it down";
}

TEST_F(EnemyUnitTest, DamageKillsThroughZeroHitPointsAndTheSoldierComesBackWholeFromItsPool) {
    EnemyUnit& soldier = rig.Soldier("ShieldBearer", {0, 0, 0});
    ASSERT_EQ(soldier.HP, 2);
    soldier.OnHit(1);
    EXPECT_FALSE(soldier.IsDead);
    // Hit points go from 2 to 1 to 0, and the soldier dies on reaching 0, not below it.
    soldier.OnHit(1);
    EXPECT_TRUE(soldier.IsDead);
    EXPECT_EQ(rig.Count("killedByProjectile"), 1);
    EXPECT_FALSE(soldier.GetComponent<engine::NavAgent>()->Enabled());

    rig.world.RunSeconds(1.9);
    EXPECT_TRUE(soldier.GetSceneObject().ActiveSelf()) << "tumbles for two seconds";
    // The total is now 1.9 + 0.2 = 2.1 seconds, just past the two-second tumble.
    rig.world.RunSeconds(0.2);
    EXPECT_FALSE(soldier.GetSceneObject().ActiveSelf());
    // Hit points, body and collider are already restored while the soldier lies in the pool, not
    // only when it is next placed.
    EXPECT_EQ(soldier.HP, 2);
    EXPECT_TRUE(soldier.GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_TRUE(soldier.GetComponent<engine::Collider>()->IsTrigger());
    rig.world.Frame();
    ASSERT_NE(soldier.GetComponent<engine::ConstantForce>(), nullptr);
    EXPECT_FALSE(soldier.GetComponent<engine::ConstantForce>()->Enabled()) << "no fall once back in the pool";

    // Reused by the next request for its template, alive again.
    EnemyUnit& again = rig.Soldier("ShieldBearer", {3, 0, 0});
    // The same address proves that the pooled instance was reused and no new one was made.
    EXPECT_EQ(&again, &soldier);
    EXPECT_FALSE(again.IsDead);
    EXPECT_TRUE(again.GetComponent<engine::NavAgent>()->Enabled());
}

struct BloodCase {
    const char* name;
    float lyingAt;  // the soldier's height at the 1.75-second mark; < 0: as it falls
    bool stain;
};

class EnemyUnitBloodTest : public EnemyUnitTest, public ::testing::WithParamInterface<BloodCase> {};

TEST_P(EnemyUnitBloodTest, AFallenSoldierLyingLowLeavesAStainOnTheGround) {
    EnemyUnit& soldier = rig.Soldier("Footman", {4, 0, 2});
    soldier.OnDeathByHit();
    auto* body = soldier.GetComponent<engine::Rigidbody>();
    if (GetParam().lyingAt >= 0) {
        // Kinematic, so that gravity cannot move the body away from the tested height before the
        // mark.
        body->SetIsKinematic(true);  // held where the case puts it
        soldier.GetTransform().SetPosition({4, GetParam().lyingAt, 2});
    }
    rig.world.RunSeconds(1.7);
    EXPECT_TRUE(rig.ActiveInPool("EnemyBlood").empty());
    // Taken at 1.7 seconds, just before the mark, so the stain is compared with a 0.05 tolerance
    // for what the body still moves.
    Vector3 at = soldier.GetTransform().Position();
    rig.world.RunSeconds(0.1);

    std::vector<engine::Transform*> stains = rig.ActiveInPool("EnemyBlood");
    ASSERT_EQ(stains.size(), GetParam().stain ? 1u : 0u);
    if (GetParam().stain) {
        Vector3 stain = stains.front()->Position();
        // The stain's height is fixed: a body lying at 0.4 still leaves it at 0.1.
        EXPECT_FLOAT_EQ(stain.y, 0.1f);
        EXPECT_NEAR(stain.x, at.x, 0.05f);
        EXPECT_NEAR(stain.z, at.z, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, EnemyUnitBloodTest,
                         ::testing::Values(BloodCase{"StillHigh", 2.0f, false}, BloodCase{"Lying", 0.4f, true},
                                           BloodCase{"Fallen", -1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyUnitTest, AtThePathsEndASoldierWalksIntoTheBase) {
    EnemyUnit& soldier = rig.Soldier("Footman", {0, 0, 0});
    // Called directly, as no path is walked here; only the destination it sets is checked, not the
    // walk itself.
    soldier.OnUnitOnPathEnd();
    auto* agent = soldier.GetComponent<engine::NavAgent>();
    EXPECT_NEAR(agent->Destination().x, BattleRig::BasePosition.x, 0.2f);
    EXPECT_NEAR(agent->Destination().z, BattleRig::BasePosition.z, 0.2f);
}

}  // namespace
}  // namespace game
