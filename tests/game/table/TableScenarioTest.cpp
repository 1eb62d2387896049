// The first level played by the autoplay bot through the game's executable, headless, for a minute
// (with a seed whose minute loses a ball, so that the whole ball cycle is seen).
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace game {
namespace {

long Count(const nlohmann::json& summary, const char* key) { return summary.value(key, 0L); }

TEST(TableScenario, BotThrowsFlipsLosesAndGetsNewBallsForAMinuteOfTheFirstLevelWithoutErrors) {
    nlohmann::json summary = testing_support::RunGameSummary("--scene Level_01 --autoplay --seconds 60 --seed 3");
    ASSERT_TRUE(summary.is_object()) << "no summary line";
    SCOPED_TRACE(summary.dump());
    // Every count is reported, zero or not.
    for (const char* key : {"thrown", "lost", "newBalls", "flips", "bumperHits", "targetsClicked", "extraBalls",
                            "teleports", "tunnelRuns", "explosions", "errors"})
        EXPECT_TRUE(summary.contains(key)) << key;
    EXPECT_GT(Count(summary, "thrown"), 1);
    EXPECT_GT(Count(summary, "flips"), 0);
    EXPECT_GT(Count(summary, "lost"), 0);
    EXPECT_GT(Count(summary, "newBalls"), 1);  // lost balls were replaced
    EXPECT_GT(Count(summary, "bumperHits"), 0);
    EXPECT_EQ(Count(summary, "errors"), 0);
}

}  // namespace
}  // namespace game
