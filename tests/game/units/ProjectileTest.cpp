/*
 * Flies arrows at soldiers and bosses and checks what a hit costs, what an explosion reaches and
 * how an arrow returns to its pool. The usual course is to place units, shoot, run the world until
 * the arrow has hit or stopped, and then step past the second it lies still before it is pooled.
 * The parameterised landing tests remove the target in mid-flight in several ways and expect the
 * same harmless landing from each. Waiting times are checked from both sides, with one look
 * shortly before the expected moment and one shortly after.
 */
#include "game/units/Projectile.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameplayConfiguration.h"
#include "tests/game/units/ArcherBattleFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vector3;

class ProjectileTest : public ArcherBattleFixture {
protected:
    // A true result does not mean a hit: an arrow that lands without its target is disabled and
    // ends the wait as well. Tests therefore check HitTarget separately.
    bool RunUntilHit(const Projectile& arrow) {
        return RunUntil([&] { return arrow.HitTarget() || !arrow.Enabled(); }, 3);
    }

    /// A free body (no gravity) of `size` at `position`.
    engine::Rigidbody& Crate(const Vector3& position, bool kinematic) {
        engine::SceneObject& crate = world.CreateObject("Crate");
        crate.GetTransform().SetPosition(position);
        auto* body = crate.AddComponent<engine::Rigidbody>();
        // With gravity off, a crate has no velocity until something pushes it, so the blast test
        // can read its effect directly from the velocity.
        body->SetUseGravity(false);
        body->SetIsKinematic(kinematic);
        crate.AddComponent<engine::BoxCollider>();
        return *body;
    }
};

TEST_F(ProjectileTest, AnArrowFollowsItsTargetHitsItForOneAndGoesBackToItsPoolASecondLater) {
    EnemyUnit& soldier = Soldier({0, 0, 10}, 3);
    Projectile& arrow = Shoot("PlayerArrow", {0, 0, -10}, soldier);
    world.RunSeconds(0.3);
    const Vector3 moved{6, 0, 4};
    soldier.GetTransform().SetPosition(moved);
    // The destination moves along with the soldier, so that it does not walk off from its new
    // place while the arrow turns towards it.
    soldier.SetDestination(moved);

    ASSERT_TRUE(RunUntilHit(arrow));
    EXPECT_TRUE(arrow.HitTarget());
    EXPECT_EQ(soldier.HP, 2);
    EXPECT_LE(Vector3::Distance(arrow.GetTransform().Position(), soldier.GetTransform().Position()),
              Projectile::ARRIVAL_DISTANCE + 1e-4f);
    EXPECT_FALSE(arrow.Enabled()) << "it lies still where it arrived";

    const Vector3 landed = arrow.GetTransform().Position();
    // The checks at 0.9 s and 1.1 s after the landing enclose the one-second wait. The hit points
    // are read again at the end because an arrow lying beside its target must not harm it twice.
    world.RunSeconds(0.9);
    EXPECT_FALSE(InPool(arrow));
    EXPECT_EQ(arrow.GetTransform().Position(), landed);
    world.RunSeconds(0.2);
    EXPECT_TRUE(InPool(arrow));
    EXPECT_EQ(soldier.HP, 2);
}

// How a target may be gone by the time the arrow arrives.
struct GoneCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    std::string name;
    std::function<void(EnemyUnit&)> leave;
};

// ProjectileTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ProjectileLandingTest : public ProjectileTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ProjectileLandingTest, AnExplosiveArrowWhoseTargetIsGoneLandsWhereItWasLastSeenAndHarmsNobody) {
    std::vector<EnemyUnit*> soldiers = Soldiers({{0, 0, 10}, {2, 0, 10}}, 3);
    EnemyUnit& target = *soldiers[0];
    EnemyUnit& neighbour = *soldiers[1];
    // Turns false once the soldier is destroyed. The plain reference target must not be read after
    // that, so later uses check this first.
    engine::Ref<EnemyUnit> targetAlive(&target);
    Projectile& arrow = Shoot("PlayerArrow", {0, 0, -10}, target, true);
    world.RunSeconds(0.4);

    // Taken before the target leaves, because the dying soldier is moved to (-8,0,0) afterwards
    // and the arrow must not follow it there.
    const Vector3 lastSeen = target.GetTransform().Position();
    GetParam().leave(target);
    world.Frame();
    // Read after the target has left, so whatever leaving cost is already included and only harm
    // done by the arrow would show. The 0 for a destroyed target is never compared.
    const int hp = targetAlive ? target.HP : 0;

    ASSERT_TRUE(RunUntilHit(arrow));
    EXPECT_FALSE(arrow.HitTarget());
    EXPECT_LE(Vector3::Distance(arrow.GetTransform().Position(), lastSeen), Projectile::ARRIVAL_DISTANCE + 1e-4f);
    if (targetAlive) {
        EXPECT_EQ(target.HP, hp);
    }
    EXPECT_FALSE(neighbour.IsDead) << "no explosion";
    EXPECT_EQ(world.ActiveScene().Find("PlayerBlast(Clone)"), nullptr);

    world.RunSeconds(0.9);
    EXPECT_FALSE(InPool(arrow));
    EXPECT_TRUE(arrow.fireParticle->ActiveSelf()) << "it burns until it is back in its pool";
    world.RunSeconds(0.2);
    EXPECT_TRUE(InPool(arrow));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ProjectileLandingTest,
    ::testing::Values(GoneCase{"Dies",
                               [](EnemyUnit& soldier) {
                                   soldier.OnDeathByHit();
                                   soldier.GetTransform().SetPosition({-8, 0, 0});  // not followed once dead
                               }},
                      GoneCase{"Vanishes", [](EnemyUnit& soldier) { engine::Destroy(&soldier.GetSceneObject()); }},
                      GoneCase{"IsDisabled", [](EnemyUnit& soldier) { soldier.SetEnabled(false); }}),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return info.param.name; });

TEST_F(ProjectileTest, AnExplosiveHitKillsEverySoldierInTheBlastWhateverItsHitPointsAndPushesFreeBodies) {
    GameplayConfiguration::instance()->BumperShockwaveForce = 1500;
    const float radius = GameplayConfiguration::instance()->explosiveProjectileRadius;
    const Vector3 hit{0, 0, 10};
    // The target stands at the centre of the blast, the second soldier 1 inside the radius and the
    // third 1.5 beyond it. This keeps the distances right if the configured radius changes.
    std::vector<EnemyUnit*> soldiers = Soldiers({hit, {radius - 1, 0, 10}, {0, 0, 10 + radius + 1.5f}}, 100);
    // This crate lies on the negative x side of the hit, so a push away from the blast gives it a
    // negative x velocity. The next one is 2 beyond the radius, and the last is kinematic and must
    // stay put.
    engine::Rigidbody& inside = Crate({-2, 0.5f, 10}, false);
    engine::Rigidbody& outside = Crate({-radius - 2, 0.5f, 10}, false);
    engine::Rigidbody& fixed = Crate({2, 0.5f, 8}, true);
    const Vector3 fixedAt = fixed.GetTransform().Position();

    Projectile& arrow = Shoot("PlayerArrow", {0, 0, 0}, *soldiers[0], true);
    ASSERT_TRUE(RunUntilHit(arrow));
    ASSERT_TRUE(arrow.HitTarget());
    EXPECT_TRUE(soldiers[0]->IsDead);
    EXPECT_TRUE(soldiers[1]->IsDead) << "100 hit points do not save it";
    EXPECT_FALSE(soldiers[2]->IsDead);
    EXPECT_EQ(Count(EnemyUnit::KILLED_BY_PROJECTILE), 2);
    // An explosion puts the fire out at once, unlike a landing without a target, where it burns
    // until the arrow is pooled.
    EXPECT_FALSE(arrow.fireParticle->ActiveSelf());

    world.Frame();  // the push acts in the next physics step
    EXPECT_LT(inside.Velocity().x, 0) << "pushed away from the blast";
    EXPECT_GT(inside.Velocity().y, 0) << "and lifted";
    EXPECT_EQ(outside.Velocity(), Vector3::Zero());
    EXPECT_EQ(fixed.GetTransform().Position(), fixedAt);

    // The blast effect fades out and removes itself.
    engine::Ref<engine::SceneObject> blast(world.ActiveScene().Find("PlayerBlast(Clone)"));
    ASSERT_TRUE(blast);
    EXPECT_LE(Vector3::Distance(blast->GetTransform().Position(), hit), Projectile::ARRIVAL_DISTANCE + 1e-4f);
    auto* effect = blast->GetComponent<engine::ParticleEffect>();
    // The steps add up to 0.45, 0.55, 0.95 and 1.05 s: emission ends at about half a second, and
    // the object is gone at about one.
    world.RunSeconds(0.45);
    EXPECT_TRUE(effect->EmissionEnabled());
    world.RunSeconds(0.1);
    EXPECT_FALSE(effect->EmissionEnabled());
    world.RunSeconds(0.4);
    EXPECT_TRUE(blast);
    world.RunSeconds(0.1);
    EXPECT_FALSE(blast);
}

TEST_F(ProjectileTest, ABossTakesOneFromAnArrowAndElevenFromAnExplosiveOne) {
    struct Case {
        bool explosive;
        int32_t hpLost;
    };
    for (Case c : {Case{false, 1}, Case{true, 11}}) {
        SCOPED_TRACE(c.explosive ? "explosive" : "plain");
        BossUnit& boss = Boss({c.explosive ? 10.0f : -10.0f, 0, 10});
        const int32_t hp = boss.HP;
        // The arrow starts at the boss's own x, 10 in front of it. The two bosses stand 20 apart,
        // at x -10 and 10, and each case measures against its own boss's starting hit points.
        Projectile& arrow = Shoot("PlayerArrow", {boss.GetTransform().Position().x, 0, 0}, boss, c.explosive);
        ASSERT_TRUE(RunUntilHit(arrow));
        EXPECT_TRUE(arrow.HitTarget());
        EXPECT_EQ(boss.HP, hp - c.hpLost);
    }
}

TEST_F(ProjectileTest, ASuperArrowTakesTenFromEverySoldierItPassesUntilItHasHitItsTarget) {
    // All four stand on the arrow's line, three of them ahead of the target. Each passed soldier
    // goes from 15 to 5, and the target to 15 - 10 - 1 = 4.
    std::vector<EnemyUnit*> soldiers = Soldiers({{0, 0, 2}, {0, 0, 5}, {0, 0, 8}, {0, 0, 12}}, 15);
    EnemyUnit& target = *soldiers[3];
    Projectile& arrow = Shoot("PlayerSuperArrow", {0, 0, -3}, target);
    ASSERT_TRUE(RunUntilHit(arrow));
    ASSERT_TRUE(arrow.HitTarget());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(soldiers[static_cast<size_t>(i)]->HP, 5) << "soldier " << i;
    EXPECT_EQ(target.HP, 4) << "10 on entering it, 1 from the hit";

    // Lying where it hit, it harms no soldier that walks into it.
    EnemyUnit& late = Soldier(arrow.GetTransform().Position(), 15);
    world.Frame(3);
    EXPECT_EQ(late.HP, 15);
}

TEST_F(ProjectileTest, AnArrowBackInItsPoolIsFullyResetAndHandedOutAgain) {
    EnemyUnit& soldier = Soldier({0, 0, 5}, 20);
    // Shot as an explosive super arrow so that the flight changes the target, the hit flag, the
    // last known position, the explosive flag and the fire, which all have to be reset.
    Projectile& arrow = Shoot("PlayerSuperArrow", {0, 0, 0}, soldier, true);
    ASSERT_TRUE(RunUntilHit(arrow));
    ASSERT_TRUE(arrow.HitTarget());
    world.RunSeconds(1.1);
    ASSERT_TRUE(InPool(arrow));

    EXPECT_EQ(arrow.Target, nullptr);
    EXPECT_FALSE(arrow.HitTarget());
    EXPECT_EQ(arrow.LastKnownPosition(), Vector3::Zero());
    // The hit disabled the arrow, so the pool has to enable it again or the next shot would not
    // fly.
    EXPECT_TRUE(arrow.Enabled());
    EXPECT_FALSE(arrow.explosive);
    EXPECT_FALSE(arrow.fireParticle->ActiveSelf());
    EXPECT_TRUE(arrow.SuperProjectile) << "the template's flag stays";
    EXPECT_EQ(arrow.Speed, 25);

    EnemyUnit& next = Soldier({4, 0, 4}, 20);
    // This shot is not explosive, so a fire left burning from the first flight would show here.
    Projectile& again = Shoot("PlayerSuperArrow", {0, 0, 0}, next);
    EXPECT_EQ(&again, &arrow);
    EXPECT_FALSE(again.fireParticle->ActiveSelf());
    ASSERT_TRUE(RunUntilHit(again));
    EXPECT_TRUE(again.HitTarget());
    EXPECT_EQ(next.HP, 9) << "the super arrow is still one: 10 on entering, 1 from the hit";
}

}  // namespace
}  // namespace game
