/*
 * Drives the enemy spawner and checks how it paces its queue, which point it picks, what it counts
 * and what a death changes. Requests wait in a queue until TrySpawnEnemies places them. Some tests
 * let game time run, so that the spawner's own repeating call does the placing; others call
 * TrySpawnEnemies by hand to place one request per call without waiting. The results are read from
 * the spawner's lists and from the engine's run summary, which the tests expect to agree.
 */
#include "game/units/EnemySpawnManager.h"

#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/units/SingleUnitFormation.h"
#include "tests/game/units/BattleFixture.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

namespace game {
namespace {

using engine::Vector3;

class EnemySpawnManagerTest : public BattleFixture {
protected:
    void SetUp() override { world.Frame(); }  // the managers' first frame

    /// Queues a plain request that records the time its enemy was placed.
    void Queue(std::vector<Unit*>& placed, std::vector<double>* times = nullptr) {
        // The callback runs when the soldier is placed, after Queue has returned, so both vectors
        // must outlive the request. The times pointer may be null, and then only the unit is
        // recorded.
        Spawner().SpawnEnemy(&SoldierTemplate(), nullptr, [&placed, times](Unit* unit) {
            placed.push_back(unit);
            if (times) times->push_back(engine::Time::GameTimeAsDouble());
        });
    }

    // On the ground: the navigation agent stands the soldier just above the field.
    bool IsOneOf(const Vector3& position, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Vector3 point = PositionOf(name);
            // Exact equality is meant here: x and z are expected to be the spawn point's own
            // values, and y is left out of the comparison.
            if (position.x == point.x && position.z == point.z) return true;
        }
        return false;
    }
};

TEST_F(EnemySpawnManagerTest, AnEmptyQueueChangesNothingAndDrawsNoRandomNumber) {
    // The whole generator state is compared byte by byte, so even a draw whose result went unused
    // would show up.
    const engine::Random::State before = engine::Random::GetState();
    Spawner().TrySpawnEnemies();
    const engine::Random::State after = engine::Random::GetState();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(Spawner().EnemyPopulation, 0);
    EXPECT_TRUE(Spawner().AllNPCs.empty());
}

// A run that nobody survives or nobody kills still reports every count, so scripts can add them up.
TEST_F(EnemySpawnManagerTest, TheSummaryShowsEveryEnemyCountAtZeroFromTheFirstFrame) {
    const nlohmann::json& summary = world.Engine().Summary().Values();
    for (const char* key : {"spawned", "killedByBall", "killedByShockwave", "killedByExplosion", "killedByProjectile",
                            "reachedBase", "alive"}) {
        // The assertion has to come first: the summary is const, and indexing a const JSON object
        // with a missing key is undefined behaviour.
        ASSERT_TRUE(summary.contains(key)) << key;
        EXPECT_EQ(summary[key], 0) << key;
    }
}

TEST_F(EnemySpawnManagerTest, TenQueuedSoldiersArriveOneEveryQuarterSecondFromOneSecondAfterTheFirstFrame) {
    const double firstFrame = world.GameTime();
    std::vector<Unit*> placed;
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) Queue(placed, &times);

    world.RunSeconds(0.9);
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(Spawner().QueuedCount(), 10u);
    // This brings the total to 0.9 + 2.6 = 3.5 seconds, past the tenth placement, which is due at
    // 1.0 + 9 * 0.25 = 3.25.
    world.RunSeconds(2.6);

    ASSERT_EQ(times.size(), 10u);
    const double frame = 1.0 / 60.0;
    EXPECT_NEAR(times[0] - firstFrame, 1.0, frame);
    // Each gap is measured from the first placement with one frame of tolerance, so rounding to
    // frames must not add up along the queue.
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[0], 0.25 * static_cast<double>(i), frame) << i;
    EXPECT_NEAR(times[9] - times[0], 2.25, frame);
    EXPECT_EQ(Spawner().EnemyPopulation, 10);
    EXPECT_EQ(world.Engine().Summary().Count("spawned"), 10);
    EXPECT_EQ(world.Engine().Summary().Values()["alive"], 10);
}

TEST_F(EnemySpawnManagerTest, SpawnPointsComeFromTheFormationsPathThenTheBossesOwnThenTheGeneralList) {
    auto placeOne = [&] {
        // Remembers the newest soldier, so that a call which placed nobody fails the check below
        // instead of returning an old position.
        Unit* last = Spawner().AllNPCs.empty() ? nullptr : Spawner().AllNPCs.back().Get();
        Spawner().TrySpawnEnemies();
        EXPECT_NE(Spawner().AllNPCs.back().Get(), last);
        return Spawner().AllNPCs.back()->GetTransform().Position();
    };
    UnitsFormationBase& onShort = TakeFormation(&AssetsConfiguration::SingleFootman_Enemy_Prefab);
    onShort.OnSpawn(&PathNamed("Short"));
    EXPECT_TRUE(IsOneOf(placeOne(), {"Short Path Spawn"}));

    UnitsFormationBase& onStraight = TakeFormation(&AssetsConfiguration::SingleFootman_Enemy_Prefab);
    onStraight.OnSpawn(&PathNamed("Straight"));
    // Straight is expected to fall through to the general list, where either point is a valid
    // pick.
    EXPECT_TRUE(IsOneOf(placeOne(), {"West", "East"}));

    Unit* boss = nullptr;
    Spawner().SpawnBoss(&SoldierTemplate(), Level().BossSpawnPoint.Get(), [&boss](Unit* unit) { boss = unit; });
    EXPECT_TRUE(IsOneOf(placeOne(), {"Boss Spawn"}));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetTransform().Rotation(), engine::Quaternion::Identity());

    // With a null point the boss falls back to the general list as well.
    Spawner().SpawnBoss(&SoldierTemplate(), nullptr, [](Unit*) {});
    EXPECT_TRUE(IsOneOf(placeOne(), {"West", "East"}));
}

TEST_F(EnemySpawnManagerTest, ADeathLeavesTheOthersInSpawnOrderDropsTheClaimAndIsAnnouncedOnce) {
    int announcements = 0;
    struct Counter {
        int* count;
        void OnEnemyDie() { ++*count; }
    } counter{&announcements};
    Callback<> listener(&counter, &Counter::OnEnemyDie);
    Messenger<>::AddListener(Message::OnEnemyDie, listener);

    std::vector<Unit*> placed;
    for (int i = 0; i < 3; ++i) Queue(placed);
    for (int i = 0; i < 3; ++i) Spawner().TrySpawnEnemies();
    ASSERT_EQ(placed.size(), 3u);
    // One claim is on the soldier about to die and one on a survivor, which shows that only the
    // dead one's claim goes.
    Spawner().TargetList = {placed[1], placed[2]};

    Spawner().ReportEnemyDie(placed[1]);
    // Removed with the same callback it was added with, before the local counter it points to goes
    // out of scope.
    Messenger<>::RemoveListener(Message::OnEnemyDie, listener);

    EXPECT_EQ(Spawner().EnemyPopulation, 2);
    ASSERT_EQ(Spawner().AllNPCs.size(), 2u);
    EXPECT_EQ(Spawner().AllNPCs[0].Get(), placed[0]);
    EXPECT_EQ(Spawner().AllNPCs[1].Get(), placed[2]);
    ASSERT_EQ(Spawner().TargetList.size(), 1u);
    EXPECT_EQ(Spawner().TargetList[0].Get(), placed[2]);
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(world.Engine().Summary().Values()["alive"], 2);
}

TEST_F(EnemySpawnManagerTest, ASecondManagerRemovesItsOwnObject) {
    engine::SceneObject& second = world.CreateObject("Second Spawner");
    second.AddComponent<EnemySpawnManager>();
    // The duplicate is given one frame to remove itself before the scene is searched.
    world.Frame();
    EXPECT_EQ(world.ActiveScene().Find("Second Spawner"), nullptr);
    EXPECT_EQ(Spawner().GetSceneObject().Name(), "Managers");
}

}  // namespace
}  // namespace game
