/*
 * Plays waves through the level manager and checks when they start, how they are announced, which
 * paths they use and when the level counts as won. A wave starts two seconds plus its own time
 * after the level clock begins, at most one per frame and in list order. Its formations then queue
 * soldiers with the spawner, so winning depends on the queue as well as on the living population.
 * Tests add their waves before the first frame and follow progress through the run summary, the
 * log and the recorded service calls.
 */
#include "game/level/LevelManager.h"

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FindObjects.h"
#include "engine/services/GameServices.h"
#include "game/core/CollectionsExtensions.h"
#include "game/units/SingleUnitFormation.h"
#include "game/units/SquareFormation.h"
#include "tests/game/units/BattleFixture.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

namespace game {
namespace {

class LevelManagerBattleTest : public BattleFixture {
protected:
    // Reads the run summary, so it counts waves that have started, whether or not their soldiers
    // have been placed.
    long WavesStarted() { return world.Engine().Summary().Count("waves"); }
    int Completions() {
        int count = 0;
        // Goes through every recorded service call, so a completion reported twice would be seen
        // as 2.
        for (const auto& call : world.Services().Calls())
            if (call["event"] == "level_completed") ++count;
        return count;
    }
};

TEST_F(LevelManagerBattleTest, TwoWavesAtTimeZeroStartOnConsecutiveFramesAfterTheFirstWaveDelay) {
    AddWave(0, 1);
    AddWave(0, 1);
    world.Frame();
    ASSERT_TRUE(RunUntil([&] { return WavesStarted() == 1; }, 5));
    const float startedAt = engine::Time::TimeSinceLevelLoad();
    EXPECT_GE(startedAt, 2.0f);
    // The wave must start on the first frame at or after 2 seconds; the extra half frame allows
    // for rounding of the clock.
    EXPECT_LT(startedAt, 2.0f + 1.5f / 60.0f);
    // Both waves are due already, but the second has to wait for the next frame.
    world.Frame();
    EXPECT_EQ(WavesStarted(), 2);
    EXPECT_EQ(engine::FindObjectsOfType<SingleUnitFormation>().size(), 2u);
}

TEST_F(LevelManagerBattleTest, OnATutorialLevelTheWaveClockStartsWhenTheTutorialEnds) {
    Level().TutorialLevel = true;
    AddWave(5, 1);
    world.Frame();
    // Ten seconds is well past 2 + 5 = 7, when the wave would have started had the clock run from
    // the level's load.
    world.RunSeconds(10);
    EXPECT_EQ(WavesStarted(), 0);

    // Setting the start time by hand stands for the end of the tutorial, and the wave is then due
    // 7 seconds after this moment.
    Level()._levelStartAt = engine::Time::TimeSinceLevelLoad();
    const float tutorialEnd = Level()._levelStartAt;
    ASSERT_TRUE(RunUntil([&] { return WavesStarted() == 1; }, 10));
    EXPECT_NEAR(engine::Time::TimeSinceLevelLoad() - tutorialEnd, 7.0f, 1.5f / 60.0f);
}

TEST_F(LevelManagerBattleTest, TheLevelIsNotWonWhileTheLastWavesEnemiesAreStillQueued) {
    AddWave(0, 3);
    world.Frame();
    // Cancelled after the first frame, in which the spawner starts its repeating call; from here
    // on soldiers appear only when the test places them.
    Spawner().CancelInvoke("TrySpawnEnemies");  // nothing is placed: the population stays 0
    ASSERT_TRUE(RunUntil([&] { return WavesStarted() == 1; }, 5));
    world.RunSeconds(2);
    EXPECT_FALSE(world.Log().Contains("Level Win!!!")) << "won before the last wave has come";
    EXPECT_TRUE(Level().LevelRunning);
    EXPECT_EQ(world.Engine().Summary().Values()["outcome"], "running");

    // The three come one by one and fall: the level is won once the last of them is down.
    for (int i = 0; i < 3; ++i) {
        Spawner().TrySpawnEnemies();
        world.Frame();
        EXPECT_FALSE(world.Log().Contains("Level Win!!!"));
        // Index 0 is the soldier just placed, because those killed before it have left the list.
        Spawner().AllNPCs[0]->OnHit(1);
    }
    // The win is noticed on the frame after the last death, not inside the hit itself.
    world.Frame();
    EXPECT_EQ(world.Log().Count("Level Win!!!"), 1);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(Level().LevelRunning);
    EXPECT_EQ(world.Engine().Summary().Values()["outcome"], "won");

    // More time passes to show that the win is logged and reported once, not on every frame that
    // still meets the condition.
    world.RunSeconds(3);
    EXPECT_EQ(world.Log().Count("Level Win!!!"), 1);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(LevelManagerBattleTest, TheLevelIsNotWonWhilePlacedEnemiesLive) {
    AddWave(0, 1);
    // The last wave brings no soldiers, so once it has started, the one from the first wave is all
    // that holds back the win.
    AddWave(2);
    world.Frame();
    ASSERT_TRUE(RunUntil([&] { return WavesStarted() == 2; }, 6));
    ASSERT_EQ(Spawner().EnemyPopulation, 1);
    world.RunSeconds(1);
    EXPECT_FALSE(world.Log().Contains("Level Win!!!"));
    EXPECT_EQ(world.Engine().Summary().Values()["outcome"], "running");

    Spawner().AllNPCs[0]->OnHit(1);
    world.Frame();
    EXPECT_EQ(world.Log().Count("Level Win!!!"), 1);
}

TEST_F(LevelManagerBattleTest, OnlyAnnouncedWavesAreNumberedInTheOrderAnnounced) {
    // The second, fourth and fifth waves are announced and must read 1, 2 and 3: the number counts
    // announcements, not positions in the list.
    for (bool announced : {false, true, false, true, true}) AddWave(0).showFeedbackWithThisWave = announced;
    world.Frame();
    ASSERT_TRUE(RunUntil([&] { return WavesStarted() == 5; }, 5));
    std::vector<std::string> announcements;
    for (const std::string& line : world.Log().Texts())
        if (line.starts_with("AddTextFeedback ")) announcements.push_back(line);
    EXPECT_EQ(announcements, (std::vector<std::string>{"AddTextFeedback Next wave 1", "AddTextFeedback Next wave 2",
                                                       "AddTextFeedback Next wave 3"}));
}

TEST_F(LevelManagerBattleTest, WavesOutOfOrderAreReportedWithTheLaterIndexAndPlayedInListOrder) {
    std::vector<EnemyWave*> waves;
    // Indices run from 0, so the only error is for wave 3, whose 3 seconds come after 5. Waves 1
    // and 2 share the same time, which is allowed.
    for (float time : {0.0f, 5.0f, 5.0f, 3.0f}) waves.push_back(&AddWave(time, 1));
    world.Frame();
    EXPECT_EQ(world.Log().Errors(),
              (std::vector<std::string>{"Błąd w falach! Czas w fali 3 jest mniejszy niż w fali poprzedniej!"}));

    // Wave 3's time has passed when wave 2 starts, so it follows on the next frame.
    ASSERT_TRUE(RunUntil([&] { return WavesStarted() == 3; }, 10));
    EXPECT_GE(engine::Time::TimeSinceLevelLoad(), 7.0f);
    world.Frame();
    EXPECT_EQ(WavesStarted(), 4);
}

TEST_F(LevelManagerBattleTest, TroopersDrawAPathEachWhileASquareDrawsOneAndANamedPathDrawsNone) {
    EnemyWave& drawn = AddWave(0, 3);
    // This wave makes four draws in all: one for the square of four shield bearers and one for
    // each of the three troopers.
    drawn.ShieldBearers = 4;
    EnemyWave& named = AddWave(0, 2);
    named.Path = &PathNamed("Bent");
    world.Frame();
    Spawner().CancelInvoke("TrySpawnEnemies");  // placing soldiers would draw spawn points
    ASSERT_EQ(Level().PathsOnLvl.size(), 3u);
    // Stops at 1.9 seconds, shortly before the first wave is due at 2.0, so the generator is in
    // the state that the wave will find.
    ASSERT_TRUE(RunUntil([&] { return engine::Time::TimeSinceLevelLoad() >= 1.9f; }, 5));

    // The draws the first wave will make: the square's path first, then one per trooper.
    const engine::Random::State state = engine::Random::GetState();
    std::vector<UnitsPath*> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(CollectionsExtensions::RandomElement(Level().PathsOnLvl).Get());
    // Rewinds the generator so that the wave repeats the draws just made. Without this it would
    // get the next four values, and the expected paths would not match.
    engine::Random::SetState(state);

    ASSERT_TRUE(RunUntil([&] { return WavesStarted() == 1; }, 1));
    auto squares = engine::FindObjectsOfType<SquareFormation>();
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0]->Path.Get(), expected[0]);
    EXPECT_EQ(squares[0]->UnitsCount, 4);
    auto troopers = engine::FindObjectsOfType<SingleUnitFormation>();
    ASSERT_EQ(troopers.size(), 3u);
    // Shifted by one because expected[0] went to the square. The check relies on the formations
    // being found in the order they were created.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(troopers[i]->Path.Get(), expected[i + 1]) << i;

    const engine::Random::State beforeNamed = engine::Random::GetState();
    world.Frame();
    ASSERT_EQ(WavesStarted(), 2);
    const engine::Random::State afterNamed = engine::Random::GetState();
    // The states from before and after the frame that starts the named wave must be identical, as
    // a path given by name needs no draw.
    EXPECT_EQ(std::memcmp(&beforeNamed, &afterNamed, sizeof beforeNamed), 0);
    troopers = engine::FindObjectsOfType<SingleUnitFormation>();
    ASSERT_EQ(troopers.size(), 5u);
    // The first three formations belong to the drawn wave, so the two new ones are at 3 and 4.
    EXPECT_EQ(troopers[3]->Path.Get(), &PathNamed("Bent"));
    EXPECT_EQ(troopers[4]->Path.Get(), &PathNamed("Bent"));
}

TEST_F(LevelManagerBattleTest, SetGravityTiltsTheGravityWithTheSlope) {
    Level().GravityForce = -20;
    Level().FloorSlopeAngle = 30;
    Level().SetGravity();
    const engine::Vector3 gravity = engine::Physics::Gravity();
    EXPECT_NEAR(gravity.x, 0, 1e-5f);
    // With a force of -20 and a slope of 30 degrees, y is about -17.32 and z is -10, so the total
    // strength stays 20.
    EXPECT_NEAR(gravity.y, -20 * std::cos(30 * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(gravity.z, -20 * std::sin(30 * 3.14159265f / 180), 1e-4f);
    // After one frame no helper object named tmp may be left in the scene.
    world.Frame();
    EXPECT_EQ(world.ActiveScene().Find("tmp"), nullptr);
}

}  // namespace
}  // namespace game
