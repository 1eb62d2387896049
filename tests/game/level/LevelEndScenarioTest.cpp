// Every level played to its end by the expert bot (--autoplay=expert) through the game's
// executable, headless, the run stopping when the level is won or lost: the outcome is reached,
// every enemy is accounted for, and the table's parts were played.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

namespace game {
namespace {

using testing_support::SummaryCount;

constexpr double LongestRun = 600;

// What each level's table has for the bot to use besides its bumpers and targets.
struct LevelCase {
    const char* scene;
    bool volleyTargets;
    bool towerTarget;
};

void PrintTo(const LevelCase& level, std::ostream* out) { *out << level.scene; }

class LevelEndScenario : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelEndScenario, TheExpertPlaysTheLevelToItsEndAndEveryEnemyIsAccountedFor) {
    const nlohmann::json summary = testing_support::RunGameSummary(
        std::string("--scene ") + GetParam().scene + " --autoplay=expert --stop-at-end --seed 1 --seconds " +
        std::to_string(LongestRun));
    ASSERT_TRUE(summary.is_object()) << "no summary line";
    SCOPED_TRACE(summary.dump());

    const std::string outcome = summary.value("outcome", "");
    ASSERT_TRUE(outcome == "won" || outcome == "lost") << "the level did not end: " << outcome;
    EXPECT_LT(summary.value("seconds", LongestRun), LongestRun) << "the run stops at the level's end";
    if (outcome == "won") {
        EXPECT_EQ(SummaryCount(summary, "alive"), 0);
        EXPECT_GT(SummaryCount(summary, "baseHP"), 0);
    } else {
        EXPECT_LE(SummaryCount(summary, "baseHP"), 0);
    }
    long accounted = SummaryCount(summary, "alive");
    for (const char* cause : {"killedByBall", "killedByShockwave", "killedByExplosion", "killedByProjectile", "reachedBase"})
        accounted += SummaryCount(summary, cause);
    EXPECT_GT(SummaryCount(summary, "spawned"), 0);
    EXPECT_EQ(SummaryCount(summary, "spawned"), accounted);
    EXPECT_GT(SummaryCount(summary, "killedByBall"), 0);
    EXPECT_GT(SummaryCount(summary, "killedByExplosion"), 0) << "BOOM among the soldiers";
    EXPECT_GT(SummaryCount(summary, "bumperHits"), 0);
    EXPECT_GT(SummaryCount(summary, "targetsClicked"), 0);
    if (GetParam().volleyTargets) {
        EXPECT_GT(SummaryCount(summary, "volleys"), 0);
    }
    if (GetParam().towerTarget) {
        EXPECT_EQ(SummaryCount(summary, "towersRaised"), 1) << "the expert raises the super tower";
    }
    EXPECT_EQ(SummaryCount(summary, "errors"), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelEndScenario,
                         // Every level is played on the first table today.
                         ::testing::Values(LevelCase{"Level_01", true, true}, LevelCase{"Level_02", true, true},
                                           LevelCase{"Level_03", true, true}, LevelCase{"Level_04", true, true},
                                           LevelCase{"Level_05", true, true}, LevelCase{"Level_06", true, true},
                                           LevelCase{"Level_07", true, true}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace game
