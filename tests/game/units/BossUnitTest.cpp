/*
 * Tests bosses in two ways on a BattleRig battlefield: as targets of thrown balls and as attackers
 * of buildings. For the first, StandingBoss holds a boss at the origin and Strike throws one ball
 * at it and clears the ball away. For the second, HitTimes watches a building's hit points frame
 * by frame and returns the moments they changed, from which the tests read the rhythm of the
 * blows. Buildings are placed before the boss, because it picks its target as it spawns.
 */
#include "game/units/BossUnit.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/units/BaseHealth.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/MeleeBossUnit.h"
#include "tests/game/units/BattleRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using engine::Vector3;

class BossUnitTest : public ::testing::Test {
protected:
    /// A boss standing still at the origin.
    BossUnit& StandingBoss(bool canBeHitByBall) {
        BossUnit& boss = rig.Boss("MeleeBossDirect", {0, 0, 0});
        boss.CanBeHitByBall = canBeHitByBall;
        // Stopped so that it stays in the line of the balls, which fly along x = 0.
        boss.GetComponent<engine::NavAgent>()->SetIsStopped(true);
        rig.world.Frame();
        return boss;
    }

    /// Throws a ball at the boss from up the table and runs until it has bounced back.
    void Strike(float speed) {
        // The ball has no gravity, so it keeps its height and speed over the 5 units to the boss.
        // Even at 1.9 it could cover 5.7 units in the 3 seconds allowed, so a slow ball still
        // arrives.
        engine::SceneObject& ball = rig.Ball({0, 1.5f, 5}, {0, 0, -speed});
        auto* body = ball.GetComponent<engine::Rigidbody>();
        const double end = rig.world.GameTime() + 3;
        while (rig.world.GameTime() < end && body->Velocity().z < 0) rig.world.Frame();
        // Removed after its one bounce, so it cannot strike again or get in the way of the next
        // ball.
        engine::Destroy(&ball);
        rig.world.Frame();
    }

    BattleRig rig;
};

TEST_F(BossUnitTest, EachHardStrikeCostsTenHitPointsTheLastOneKillsAndTheBodyGoesThreeSecondsLater) {
    BossUnit& boss = StandingBoss(true);
    // The boss is destroyed during the test, and this Ref is how its end is noticed without
    // touching the dead object.
    engine::Ref<engine::SceneObject> object(&boss.GetSceneObject());
    const int32_t hp = boss.HP;
    // The division below must be exact: 50 hit points at 10 a strike make 5 strikes, while 45
    // would round down to 4 and leave the boss alive.
    ASSERT_EQ(hp % BossUnit::BALL_DAMAGE, 0);
    const int strikes = hp / BossUnit::BALL_DAMAGE;
    ASSERT_EQ(rig.spawner->EnemyPopulation, 1);

    for (int strike = 1; strike <= strikes; ++strike) {
        Strike(6);
        // The bar falls in equal steps; with 5 strikes it reads 0.8, 0.6, 0.4, 0.2 and 0.
        EXPECT_NEAR(boss.LifeProgress->FillAmount(), 1.0f - static_cast<float>(strike) / strikes, 1e-5f);
        // The population drops with the killing strike, not later when the body is removed.
        EXPECT_EQ(rig.spawner->EnemyPopulation, strike < strikes ? 1 : 0);
    }
    EXPECT_TRUE(boss.IsDead);
    EXPECT_EQ(rig.PlayedCount("boss_hit"), strikes);
    EXPECT_EQ(rig.Count("killedByBall"), 1);
    EXPECT_EQ(rig.ActiveInPool("Ghost").size(), 1u);

    rig.world.RunSeconds(0.6);
    EXPECT_TRUE(boss.GetComponent<engine::Collider>()->IsTrigger());
    EXPECT_EQ(rig.PlayedCount("boss_dead"), 1);
    // Brings the time since the death to just over 3.1 seconds, past the removal at 3.
    rig.world.RunSeconds(2.5);
    EXPECT_FALSE(object);
}

TEST_F(BossUnitTest, ASlowBallDoesNothingAndAnImmuneBossOnlyMakesTheShieldSound) {
    BossUnit& boss = StandingBoss(false);
    const int32_t hp = boss.HP;
    // Too slow to count as a strike, so even the shield stays silent; the same boss answers a ball
    // at 6, which puts the limit between the two speeds.
    Strike(1.9f);
    EXPECT_EQ(boss.HP, hp);
    EXPECT_EQ(rig.PlayedCount("enemy_shield_hit"), 0);

    Strike(6);
    EXPECT_EQ(boss.HP, hp);
    EXPECT_EQ(rig.PlayedCount("enemy_shield_hit"), 1);
    EXPECT_EQ(rig.PlayedCount("boss_hit"), 0);
}

// Adds plain buildings and a clock for blows to the boss fixture, for bosses that attack rather
// than get hit.
class MeleeBossTest : public BossUnitTest {
protected:
    /// A building that only keeps its hit points.
    Unit& Building(const Vector3& position, int hp) {
        engine::SceneObject& object = rig.world.CreateObject("Building");
        object.GetTransform().SetPosition(position);
        auto* unit = object.AddComponent<Unit>();
        unit->IsBuilding = true;
        unit->HP = hp;
        return *unit;
    }

    /// Runs until `unit` has lost hit points `times` times, writing down when each loss came.
    std::vector<double> HitTimes(const Unit& unit, int times, double seconds) {
        // One entry is written per frame in which the hit points differ from the frame before, so
        // times are exact to a frame. On timeout the list is shorter than asked for, which is why
        // callers check its size before indexing.
        std::vector<double> at;
        int hp = unit.HP;
        const double end = rig.world.GameTime() + seconds;
        while (static_cast<int>(at.size()) < times && rig.world.GameTime() < end) {
            rig.world.Frame();
            if (unit.HP != hp) at.push_back(rig.world.GameTime());
            hp = unit.HP;
        }
        return at;
    }
};

TEST_F(MeleeBossTest, ABuildingHunterSmashesTheNearestBuildingOncePerSecondThenWalksToTheNextNearest) {
    Unit& near = Building({4, 0, 0}, 12);
    Unit& far = Building({-9, 0, 0}, 12);
    rig.world.Frame();
    auto& boss = dynamic_cast<MeleeBossUnit&>(rig.Boss("MeleeBoss", {0, 0, 0}));
    // Three blows of 5 fell the near building: 12, 7, 2, -3.
    boss.Attack = 5;
    EXPECT_EQ(boss.CurrentTarget(), &near);

    const double start = rig.world.GameTime();
    std::vector<double> strikes = HitTimes(near, 3, 10);
    ASSERT_EQ(strikes.size(), 3u);
    EXPECT_GT(strikes[0] - start, 1.0) << "it walks there first";
    EXPECT_LT(Vector3::Distance(boss.GetTransform().Position(), near.GetTransform().Position()), 2.0f);
    EXPECT_EQ(near.HP, -3);
    // The tolerance is one frame at 30 frames a second.
    EXPECT_NEAR(strikes[1] - strikes[0], 1.0, 1.0 / 30);
    EXPECT_NEAR(strikes[2] - strikes[0], 2.0, 1.0 / 30);
    EXPECT_EQ(rig.PlayedCount("boss_archer_hits"), 3);

    // From beside the near building at x = 4, the far one is about 13 units away and the base
    // about 20.
    EXPECT_EQ(boss.CurrentTarget(), &far) << "the far bumper is nearer than the base";
    EXPECT_EQ(boss.CurrentAction(), BossUnit::BossAction::Go);
    std::vector<double> next = HitTimes(far, 1, 10);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(far.HP, 7);
}

TEST_F(MeleeBossTest, ATargetFelledByOthersSendsTheBossOnToTheNextBuilding) {
    Unit& near = Building({3, 0, 0}, 12);
    rig.world.Frame();
    auto& boss = dynamic_cast<MeleeBossUnit&>(rig.Boss("MeleeBoss", {0, 0, 0}));
    ASSERT_EQ(HitTimes(near, 1, 5).size(), 1u);
    // Takes exactly what is left, so the building ends at 0 and any further blow would show below
    // zero.
    near.OnHit(near.HP);
    rig.world.Frame();
    EXPECT_EQ(boss.CurrentTarget(), rig.base);
    EXPECT_EQ(boss.CurrentAction(), BossUnit::BossAction::Go);

    const int before = rig.base->HP;
    ASSERT_EQ(HitTimes(*rig.base, 1, 20).size(), 1u);
    EXPECT_EQ(rig.base->HP, before - boss.Attack);
    EXPECT_EQ(near.HP, 0) << "the felled building is struck no more";
}

TEST_F(MeleeBossTest, ABossWithNothingLeftToSmashStandsStill) {
    // A base without hit points is no target, so the one building is all the boss can choose.
    rig.base->HP = 0;
    Unit& only = Building({3, 0, 0}, 12);
    rig.world.Frame();
    auto& boss = dynamic_cast<MeleeBossUnit&>(rig.Boss("MeleeBoss", {0, 0, 0}));
    ASSERT_EQ(boss.CurrentTarget(), &only);
    // Felled before the boss has had a frame to reach it, so no blow should ever sound.
    only.OnHit(only.HP);
    rig.world.RunSeconds(2);
    EXPECT_EQ(boss.CurrentTarget(), nullptr);
    EXPECT_EQ(rig.PlayedCount("boss_archer_hits"), 0);
}

TEST_F(MeleeBossTest, WithoutDestroysDynamicsTheBossGoesStraightForTheBaseAndStrikesItOncePerSecond) {
    // At about 7.6 units from the boss it is nearer than the base, which is 10 away, so choosing
    // by distance would pick it.
    Building({3, 0, -3}, 12);  // ignored
    rig.world.Frame();
    auto& boss = dynamic_cast<MeleeBossUnit&>(rig.Boss("MeleeBossDirect", {0, 0, -10}));
    EXPECT_EQ(boss.CurrentTarget(), rig.base);

    const int before = rig.base->HP;
    std::vector<double> strikes = HitTimes(*rig.base, 3, 20);
    ASSERT_EQ(strikes.size(), 3u);
    EXPECT_EQ(rig.base->HP, before - 3 * boss.Attack);
    EXPECT_NEAR(strikes[2] - strikes[1], 1.0, 1.0 / 30);
}

TEST_F(MeleeBossTest, ABossKilledOnItsWayNeverStrikesTheBaseFromWhereItFell) {
    rig.world.Frame();
    auto& boss = dynamic_cast<MeleeBossUnit&>(rig.Boss("MeleeBossDirect", {0, 0, -10}));
    rig.world.RunSeconds(0.5);
    const int before = rig.base->HP;
    // Half a second into the 10 unit walk the boss is still on its way, and this hit takes all it
    // has left.
    boss.OnHit(boss.HP);
    // Longer than the 3 seconds a body remains, so the boss must not be used after this; the
    // checks below read only the base and the sounds.
    rig.world.RunSeconds(3.5);  // dying, then removed
    EXPECT_EQ(rig.base->HP, before);
    EXPECT_EQ(rig.PlayedCount("boss_archer_hits"), 0);
}

}  // namespace
}  // namespace game
