#include "game/units/LevelPools.h"

#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/PooledObject.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/WavesContainer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

// A level fills its pools when it loads: its formations, soldiers, boss, their arrows and the
// effects and corpses of their deaths. Played for a good part of its waves (enemy archers, kamikazes,
// shield bearers), no pool makes an instance beyond what was reserved.
TEST(LevelPoolsTest, ALevelsPoolsAreFilledWhenItLoadsAndNeverGrowWhileItPlays) {
    testing_support::TestWorld world;
    world.UseBuildList();
    ASSERT_NE(world.Engine().Scenes().LoadSceneNow("Level_04"), nullptr);
    world.Frame();
    const auto* waves = engine::FindObjectOfType<WavesContainer>();
    ASSERT_NE(waves, nullptr);
    const LevelPools pools(*waves, world.ActiveScene());
    ASSERT_FALSE(pools.Needs().empty());
    EXPECT_TRUE(std::ranges::any_of(pools.Needs(), [](const auto& need) {
        return need.first->GetSceneObject().Name() == "UnitCorpse";
    })) << "a fallen soldier's corpse is reserved too";
    for (const auto& [prefab, need] : pools.Needs()) {
        ASSERT_NE(prefab->Pool(), nullptr) << prefab->GetSceneObject().Name();
        EXPECT_EQ(prefab->Pool()->InstanceCount(), need) << prefab->GetSceneObject().Name();
    }

    world.RunSeconds(120);
    EXPECT_GT(world.Engine().Summary().Count("spawned"), 20);
    EXPECT_LE(world.Engine().Summary().Count("spawned"), pools.Enemies());
    for (const auto& [prefab, need] : pools.Needs())
        EXPECT_EQ(prefab->Pool()->InstanceCount(), need) << prefab->GetSceneObject().Name() << " grew";
}

}  // namespace
}  // namespace game
