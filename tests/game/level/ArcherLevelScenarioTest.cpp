// The fourth level, the first with enemy archers and the archer boss, played by the autoplay bot
// through the game's executable, headless, for 200 seconds: long enough for both
// sides' archers to shoot and for the posts' arrows to fell soldiers.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using testing_support::SummaryCount;

TEST(ArcherLevelScenario, BothSidesShootAndArrowsKillWhileEveryEnemyIsAccountedFor) {
    nlohmann::json summary = testing_support::RunGameSummary("--scene Level_04 --autoplay --seconds 200 --seed 1");
    ASSERT_TRUE(summary.is_object()) << "no summary line";
    SCOPED_TRACE(summary.dump());

    for (const char* key : {"arrowsShot", "enemyArrowsShot", "volleys", "towersRaised", "playerArchersLost"})
        EXPECT_TRUE(summary.contains(key)) << key;
    EXPECT_GT(SummaryCount(summary, "arrowsShot"), 0);
    EXPECT_GT(SummaryCount(summary, "enemyArrowsShot"), 0);
    EXPECT_GT(SummaryCount(summary, "killedByProjectile"), 0);

    const long kills = SummaryCount(summary, "killedByBall") + SummaryCount(summary, "killedByShockwave") +
                       SummaryCount(summary, "killedByExplosion") + SummaryCount(summary, "killedByProjectile");
    EXPECT_EQ(SummaryCount(summary, "spawned"), kills + SummaryCount(summary, "reachedBase") + SummaryCount(summary, "alive"));
    EXPECT_EQ(SummaryCount(summary, "errors"), 0);
}

}  // namespace
}  // namespace game
