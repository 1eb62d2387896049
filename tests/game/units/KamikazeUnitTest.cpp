#include "game/units/KamikazeUnit.h"

#include "engine/scene/Transform.h"
#include "game/core/GameplayConfiguration.h"
#include "game/units/EnemySpawnManager.h"
#include "tests/game/units/BattleRig.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vector3;

class KamikazeUnitTest : public ::testing::Test {
protected:
    BattleRig rig;
    float radius = GameplayConfiguration::instance()->BumperShockwaveRadius;
};

TEST_F(KamikazeUnitTest, AKnockedOverKamikazeKillsItsNeighboursByDamageSoTheyDoNotExplodeInTurn) {
    // A's blast reaches B and the footman beside it, but not C, which only B's blast would reach.
    std::vector<EnemyUnit*> kamikazes =
        rig.Soldiers("Kamikaze", {{0, 0, 0}, {radius - 1, 0, 0}, {2 * radius - 1.5f, 0, 0}});
    EnemyUnit& footman = rig.Soldier("Footman", {0, 0, radius - 1});
    EnemyUnit& faraway = rig.Soldier("Footman", {0, 0, radius + 2});
    EnemyUnit& a = *kamikazes[0];
    EnemyUnit& b = *kamikazes[1];
    EnemyUnit& c = *kamikazes[2];
    rig.world.Frame();

    a.OnDeathByPhysics();

    EXPECT_TRUE(a.IsDead);
    EXPECT_TRUE(b.IsDead);
    EXPECT_TRUE(footman.IsDead);
    EXPECT_FALSE(c.IsDead) << "B died by damage and did not explode";
    EXPECT_FALSE(faraway.IsDead);
    EXPECT_EQ(rig.Count("killedByShockwave"), 1);
    EXPECT_EQ(rig.Count("killedByExplosion"), 2);
    EXPECT_EQ(rig.spawner->EnemyPopulation, 2);
    EXPECT_EQ(rig.ActiveInPool("KamikazeExplosion").size(), 1u);

    EXPECT_EQ(rig.PlayedCount("enemy_bomber_explode"), 1);

    // A blew up and leaves no body to fall; B, killed by damage, falls with its model.
    EXPECT_FALSE(a.Visual->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(b.Visual->GetSceneObject().ActiveSelf());
    rig.world.RunSeconds(2.5);
    EXPECT_TRUE(a.Visual->GetSceneObject().ActiveSelf()) << "its model is back for its next life";
}

TEST_F(KamikazeUnitTest, EighteenKamikazesDyingInOneFramePlayTheBomberSoundOnce) {
    std::vector<Vector3> spread;
    for (int i = 0; i < 18; ++i)
        spread.push_back({-20.0f + 2.5f * static_cast<float>(i % 9), 0, 10.0f * static_cast<float>(i / 9)});
    std::vector<EnemyUnit*> kamikazes = rig.Soldiers("Kamikaze", spread);
    rig.world.Frame();

    for (EnemyUnit* kamikaze : kamikazes) kamikaze->OnDeathByHit();
    rig.world.Frame();
    EXPECT_EQ(rig.PlayedCount("enemy_bomber_explode"), 1);
    EXPECT_EQ(rig.spawner->EnemyPopulation, 0);

    // A tenth of a second later the next one is heard again.
    EnemyUnit& late = rig.Soldier("Kamikaze", {20, 0, 20});
    rig.world.RunSeconds(0.12);
    late.OnDeathByHit();
    EXPECT_EQ(rig.PlayedCount("enemy_bomber_explode"), 2);
}

}  // namespace
}  // namespace game
