// The first level played to its end by the autoplay bot through the game's executable, headless.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace game {
namespace {

using testing_support::SummaryCount;

namespace fs = std::filesystem;

// The waves authored in a scene file: every EnemyWave component, wherever it sits.
long CountWaves(const nlohmann::json& node) {
    // The walk goes depth first and adds up the counts of the children, so a wave inside another
    // counted node is counted as well.
    long waves = 0;
    // value() throws on anything but an object, so is_object has to be tested first. An object
    // without a type falls back to an empty string and adds nothing.
    if (node.is_object() && node.value("type", "") == "EnemyWave") ++waves;
    // Objects and arrays both count as structured, and iterating an object yields its values.
    // Numbers, strings and nulls end the recursion here.
    if (node.is_structured())
        for (const auto& child : node) waves += CountWaves(child);
    return waves;
}

TEST(Level01Scenario, TheBotPlaysTheLevelToItsEndAndEveryEnemyIsAccountedFor) {
    std::ifstream file(fs::path(SIEGEBALL_SOURCE_ASSETS) / "scenes" / "Level_01.scene.json");
    ASSERT_TRUE(file) << "no Level_01 scene";
    std::stringstream text;
    text << file.rdbuf();
    // The last argument lets the parser skip comments in the scene file. The one before it makes
    // malformed JSON throw, which fails the test.
    const long authoredWaves = CountWaves(nlohmann::json::parse(text.str(), nullptr, true, true));
    // Without this check, a scene with no waves could match a summary of 0 waves and prove
    // nothing.
    ASSERT_GT(authoredWaves, 0);

    nlohmann::json summary = testing_support::RunGameSummary("--scene Level_01 --autoplay --seconds 600 --seed 1");
    ASSERT_TRUE(summary.is_object()) << "no summary line";
    SCOPED_TRACE(summary.dump());

    const std::string outcome = summary.value("outcome", "");
    // Either ending passes; what fails is a run that is still undecided after 600 seconds. The
    // wave count below has to match for a lost level too.
    EXPECT_TRUE(outcome == "won" || outcome == "lost") << "the level did not end: " << outcome;
    EXPECT_EQ(SummaryCount(summary, "waves"), authoredWaves);
    if (outcome == "lost") {
        EXPECT_LE(SummaryCount(summary, "baseHP"), 0);
    }

    // Every key is there, zero or not, and no enemy goes missing from the count.
    for (const char* key : {"spawned", "killedByBall", "killedByShockwave", "killedByExplosion", "killedByProjectile",
                            "reachedBase", "alive", "baseHP"})
        EXPECT_TRUE(summary.contains(key)) << key;
    // The four causes are summed once and used twice: there must be at least one kill, and the
    // books must balance. With 20 spawned, 15 kills, 3 at the base and 2 alive would add up.
    const long kills = SummaryCount(summary, "killedByBall") + SummaryCount(summary, "killedByShockwave") +
                       SummaryCount(summary, "killedByExplosion") + SummaryCount(summary, "killedByProjectile");
    EXPECT_GT(SummaryCount(summary, "spawned"), 0);
    EXPECT_GT(kills, 0) << "the bot's ball never knocked a soldier over";
    EXPECT_EQ(SummaryCount(summary, "spawned"), kills + SummaryCount(summary, "reachedBase") + SummaryCount(summary, "alive"));
    EXPECT_EQ(SummaryCount(summary, "errors"), 0);
}

TEST(Level01Scenario, TheBotPlaysTheTutorialThroughAndTheWavesStart) {
    nlohmann::json summary = testing_support::RunGameSummary("--scene Level_01 --autoplay --seconds 120 --seed 1");
    ASSERT_TRUE(summary.is_object()) << "no summary line";
    SCOPED_TRACE(summary.dump());
    EXPECT_EQ(SummaryCount(summary, "tutorialStage"), 2);
    // A summary without this key gives -1, which fails the lower bound below instead of passing
    // unnoticed.
    const double tutorialSeconds = summary.value("tutorialSeconds", -1.0);
    EXPECT_GT(tutorialSeconds, 4) << "a throw, the flips and the 4 s of the points of attention";
    EXPECT_LT(tutorialSeconds, 30);
    EXPECT_GT(SummaryCount(summary, "waves"), 0);
    EXPECT_GT(SummaryCount(summary, "flips"), 0);
    EXPECT_EQ(SummaryCount(summary, "errors"), 0);
}

}  // namespace
}  // namespace game
