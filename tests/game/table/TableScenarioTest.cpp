// The first level played by the autoplay bot through the game's executable, headless, for a minute
// (its tutorial first, then play; with a seed whose minute loses a ball and explodes one, so that
// the whole ball cycle is seen).
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace game {
namespace {

using testing_support::SummaryCount;

TEST(TableScenario, BotThrowsFlipsLosesExplodesAndGetsNewBallsForAMinuteOfTheFirstLevelWithoutErrors) {
    nlohmann::json summary = testing_support::RunGameSummary("--scene Level_01 --autoplay --seconds 60 --seed 8");
    ASSERT_TRUE(summary.is_object()) << "no summary line";
    SCOPED_TRACE(summary.dump());
    // Every count is reported, zero or not.
    for (const char* key : {"thrown", "lost", "newBalls", "flips", "bumperHits", "targetsClicked", "extraBalls",
                            "teleports", "tunnelRuns", "explosions", "errors"})
        EXPECT_TRUE(summary.contains(key)) << key;
    const long thrown = SummaryCount(summary, "thrown"), lost = SummaryCount(summary, "lost"),
               newBalls = SummaryCount(summary, "newBalls"), explosions = SummaryCount(summary, "explosions"),
               extraBalls = SummaryCount(summary, "extraBalls");
    EXPECT_GT(SummaryCount(summary, "flips"), 0);
    EXPECT_GT(SummaryCount(summary, "bumperHits"), 0);
    EXPECT_GE(lost, 1);
    EXPECT_GE(explosions, 1) << "the bot explodes a ball";
    EXPECT_EQ(SummaryCount(summary, "errors"), 0);

    // A ball that leaves the table (lost, or exploded) is one that was thrown or released by a
    // spawner; a new ball comes at the start and after each explosion or each loss that empties
    // the table, and at the end at most one of them is still waiting for its respawn time.
    const long gone = lost + explosions;
    EXPECT_LE(gone, thrown + extraBalls);
    EXPECT_LE(newBalls, 1 + gone);
    if (extraBalls == 0) {
        EXPECT_GE(newBalls, gone) << "every ball that left was replaced";
    }
    // Every new ball but the one in the slingshot now was thrown, and balls kept leaving the
    // table: one stuck for most of the minute would leave too few throws and departures.
    EXPECT_LE(thrown, newBalls);
    EXPECT_GE(thrown, newBalls - 1);
    EXPECT_GE(gone, 2);
    EXPECT_GE(thrown, 3);
    // What is on the table at the end: never fewer than none, never more than the new ball and
    // the released ones.
    const long onTable = newBalls + extraBalls - gone;
    EXPECT_GE(onTable, 0);
    EXPECT_LE(onTable, 1 + extraBalls);
}

}  // namespace
}  // namespace game
