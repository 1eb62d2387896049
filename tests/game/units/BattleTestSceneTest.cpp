#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/units/EnemySpawnManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

// The battle test scene played without a ball: every wave starts, every soldier walks into the
// base, the base falls, and the summary accounts for every enemy the spawn manager placed.
TEST(BattleTestSceneTest, UndefendedTheBaseFallsAndEveryPlacedEnemyIsAccountedFor) {
    testing_support::TestWorld world;
    world.UseBuildList();
    ASSERT_NE(world.Engine().Scenes().LoadSceneNow("BattleTest"), nullptr);
    world.RunSeconds(150);

    ASSERT_EQ(world.ActiveScene().Name(), "BattleTest");
    const engine::RunSummary& summary = world.Engine().Summary();
    EXPECT_EQ(summary.Count("waves"), 5);
    EXPECT_EQ(summary.Values()["outcome"], "lost");
    EXPECT_EQ(summary.Count("spawned"), 20);  // 15 troopers, 4 shield bearers, 4 kamikazes, the boss
    const long kills = summary.Count("killedByBall") + summary.Count("killedByShockwave") +
                       summary.Count("killedByExplosion") + summary.Count("killedByProjectile");
    const long alive = EnemySpawnManager::instance->EnemyPopulation;
    EXPECT_EQ(summary.Values()["alive"], alive);
    EXPECT_EQ(summary.Count("spawned"), kills + summary.Count("reachedBase") + alive);
    EXPECT_FALSE(world.Log().Contains("Level Win!!!"));
}

}  // namespace
}  // namespace game
