#include "game/level/LevelCounter.h"

#include "engine/prefs/SettingsStore.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>


#include <vector>

namespace game {
namespace {

constexpr int N = 8;

int RepairWarnings(testing_support::TestWorld& world) {
    int count = 0;
    for (const auto& line : world.Log().Lines())
        count += line.level == engine::LogLevel::Warning && line.text.starts_with("The saved level counter");
    return count;
}

TEST(LevelCounter, WinsRunThroughTheBuildThenRoundAgainSkippingTheFirstTwoScenes) {
    std::vector<int> counters, scenes, shown;
    for (int level = 1; counters.size() < 20; level = LevelCounter::AfterWin(level, N)) {
        counters.push_back(level);
        scenes.push_back(LevelCounter::SceneOf(level, N));
        shown.push_back(LevelCounter::Displayed(level, N));
    }
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26}));
    EXPECT_EQ(scenes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 2}));
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], static_cast<int>(i) + 1) << "counter " << counters[i];
}

TEST(LevelCounter, RulesForTheExamplesOfAnEightSceneBuild) {
    struct Case {
        int level, scene, afterWin, skipped, atLaunch, shown;
    };
    // counter: its scene, the counter after a win, rule 2 as a level applies it and as the
    // launch transition does, and the number the player sees.
    const Case cases[] = {
        {0, 0, 1, 2, 1, 0},        // a fresh install's saved 0: the launch moves it to 1
        {5, 5, 6, 5, 5, 5},        // nothing to skip
        {6, 6, 7, 6, 6, 6},
        {7, 7, 10, 7, 7, 7},       // the last level: a win steps over scenes 0 and 1
        {8, 0, 9, 10, 10, 6},      // a counter on the launch scene moves on by 2
        {15, 7, 18, 15, 15, 13},
        {16, 0, 17, 18, 18, 12},
        {24, 0, 25, 26, 26, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(LevelCounter::SceneOf(c.level, N), c.scene);
        EXPECT_EQ(LevelCounter::AfterWin(c.level, N), c.afterWin);
        EXPECT_EQ(LevelCounter::SkipLaunchScene(c.level, N), c.skipped);
        EXPECT_EQ(LevelCounter::SkipLaunchSceneAtLaunch(c.level, N), c.atLaunch);
        EXPECT_EQ(LevelCounter::Displayed(c.level, N), c.shown);
    }
}

TEST(LevelCounter, TheSmallestBuildStillNeverPlaysItsFirstTwoScenesAfterTheFirstPass) {
    // Three scenes: the launch scene and two levels; after the first pass only scene 2 plays.
    std::vector<int> scenes;
    for (int level = 1; scenes.size() < 5; level = LevelCounter::AfterWin(level, 3))
        scenes.push_back(LevelCounter::SceneOf(level, 3));
    EXPECT_EQ(scenes, (std::vector<int>{1, 2, 2, 2, 2}));
}

TEST(LevelCounter, ASavedCounterTheRulesCannotPlayIsRepairedWithAWarningAndSaved) {
    struct Case {
        float saved;
        bool fraction;  // stored as the settings file keeps a number with a fraction
        int repaired;
    };
    const Case cases[] = {
        {-1, false, 1},
        {-8, false, 1},  // a multiple of the scene count: it used to load scene -6
        {2.5f, true, 2},  // halves go down: no level is skipped
        {2.75f, true, 3},
        {4, true, 4},  // whole, but a fraction to the store, which no integer read sees
        {1e12f, true, LevelCounter::MAX_PLAYABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        testing_support::TestWorld world;
        engine::SettingsStore& prefs = world.Engine().Prefs();
        if (c.fraction) prefs.SetFloat(LevelCounter::KEY, c.saved);
        else prefs.SetInt(LevelCounter::KEY, static_cast<int>(c.saved));

        EXPECT_EQ(LevelCounter::Saved(0), c.repaired);
        EXPECT_EQ(RepairWarnings(world), 1);
        EXPECT_EQ(LevelCounter::Saved(0), c.repaired);
        EXPECT_EQ(RepairWarnings(world), 1) << "repaired once";
        engine::SettingsStore reread(world.DataFolder() / "settings.json");
        EXPECT_EQ(reread.GetInt(LevelCounter::KEY, -100), c.repaired) << "the repair is saved";
    }
}

TEST(LevelCounter, PlayableCountersAreKeptAsTheyAre) {
    testing_support::TestWorld world;
    for (int level : {0, 1, 7, 8, 10, LevelCounter::MAX_PLAYABLE}) {
        LevelCounter::Save(level);
        EXPECT_EQ(LevelCounter::Saved(-1), level);
    }
    EXPECT_EQ(RepairWarnings(world), 0);
}

}  // namespace
}  // namespace game
