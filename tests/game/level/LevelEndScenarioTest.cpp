// Every level played to its end by the expert bot (--autoplay=expert) through the game's
// executable, headless, the run stopping when the level is won or lost: the outcome is reached,
// every enemy is accounted for, and the table's parts were played.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace game {
namespace {

using testing_support::SummaryCount;

constexpr double LongestRun = 600;

class LevelEndScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelEndScenario, TheExpertPlaysTheLevelToItsEndAndEveryEnemyIsAccountedFor) {
    const nlohmann::json summary = testing_support::RunGameSummary(
        std::string("--scene ") + GetParam() + " --autoplay=expert --stop-at-end --seed 1 --seconds " +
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
    // The level's own table is played, not a corner of it: most of its elements see the ball.
    ASSERT_TRUE(summary.contains("elements"));
    const auto elements = static_cast<long>(summary["elements"].size());
    EXPECT_GE(elements, 15) << "the table's bumpers, targets, teleports, tunnel mouths and props";
    EXPECT_LE(3 * SummaryCount(summary, "elementsUnreached"), elements) << "two thirds of the table reached";
    // Every table has a super tower and volley targets; a level the expert wins always sees it
    // raise the one and complete the other (a level lost to the pressure may end before).
    if (outcome == "won") {
        EXPECT_EQ(SummaryCount(summary, "towersRaised"), 1) << "the expert raises the super tower";
        EXPECT_GT(SummaryCount(summary, "volleys"), 0);
    }
    EXPECT_EQ(SummaryCount(summary, "errors"), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelEndScenario,
                         ::testing::Values("Level_01", "Level_02", "Level_03", "Level_04", "Level_05", "Level_06",
                                           "Level_07"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace game
