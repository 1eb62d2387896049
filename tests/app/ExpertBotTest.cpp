// The expert bot's own models, and how the game's command line starts either bot.
#include "app/siegeball/FlipperShotModel.h"
#include "app/siegeball/SlingshotAim.h"
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace app {
namespace {

using engine::Vector3;

float Degrees(float x, float z) { return std::atan2(x, z) * 180.0f / std::numbers::pi_v<float>; }

TEST(SlingshotAimTest, ThePullIsTheAimReversedInsideTheDragRectangle) {
    const Vector3 rest(0, 0.5f, 2.5f);
    struct Case {
        Vector3 target;
        float angle;  // the throw's direction, degrees from straight up the table
        float back;   // the pull back asked for
    };
    for (Case c : {Case{{0, 0, 50}, 0, 1}, Case{{10, 0, 30}, Degrees(10, 27.5f), 1}, Case{{-10, 0, 30}, Degrees(-10, 27.5f), 1},
                   Case{{0, 0, 50}, 0, 0.5f},
                   // wider than the rectangle allows at full strength: less pull back, same angle
                   Case{{20, 0, 20}, Degrees(20, 17.5f), 1},
                   // wider than the widest throw, and behind the slingshot: the widest throw
                   Case{{30, 0, 3}, SlingshotAim::WidestAngle, 1}, Case{{-5, 0, -10}, -SlingshotAim::WidestAngle, 1}}) {
        SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.z);
        const Vector3 pull = SlingshotAim::PullTowards(rest, c.target, c.back);
        EXPECT_FLOAT_EQ(pull.y, 0);
        EXPECT_LE(std::abs(pull.x), SlingshotAim::MaxSideways);
        EXPECT_LT(pull.z, 0);
        EXPECT_GE(pull.z, -SlingshotAim::MaxBack * c.back);
        EXPECT_NEAR(Degrees(-pull.x, -pull.z), c.angle, 0.01f);
    }
    EXPECT_NEAR(SlingshotAim::PullTowards(rest, {0, 0, 50}, 1).z, -SlingshotAim::MaxBack, 0.2f) << "a full pull";
}

TEST(FlipperShotModelTest, TriesEverySwingThenStrikesWhereTheShotsCameNearest) {
    constexpr float Span = (FlipperShotModel::Highest - FlipperShotModel::Lowest) / FlipperShotModel::Places;
    // As the left flipper plays: met later in its swing, the ball leaves further to the left.
    auto shot = [](float strike) { return 30 - strike; };
    FlipperShotModel model;
    // The least tried span first: every answer is a span not yet tried enough.
    for (int count = 0; count < FlipperShotModel::Places * FlipperShotModel::Trusted; ++count) {
        const float strike = model.StrikeFor(0, 0);
        EXPECT_GE(strike, FlipperShotModel::Lowest);
        EXPECT_LE(strike, FlipperShotModel::Highest);
        model.Record(strike, shot(strike));
    }
    for (int place = 0; place < FlipperShotModel::Places; ++place)
        EXPECT_EQ(model.Shots(place), FlipperShotModel::Trusted) << place;
    // Asked for a direction, it answers the span whose shots came nearest, jittered within it.
    for (float angle : {28.0f, 10.0f, -12.0f}) {
        SCOPED_TRACE(angle);
        const float strike = model.StrikeFor(angle, 0);
        EXPECT_NEAR(shot(strike), angle, Span);
        EXPECT_NEAR(model.StrikeFor(angle, 1), strike, 0.5f * Span);
    }
    // A direction beyond what the flipper gives: the nearest it can.
    EXPECT_NEAR(model.StrikeFor(-60, 0), FlipperShotModel::Highest - 0.5f * Span, 1e-4f);
}

TEST(AutoplayOptionTest, ABareAutoplayIsTheNoviceAndTheExpertRepeatsItsSeed) {
    const std::string run = "--scene Level_02 --seconds 30 --seed 4 --autoplay";
    const auto bare = testing_support::RunGame(run);
    const auto novice = testing_support::RunGame(run + "=novice");
    const auto expert = testing_support::RunGame(run + "=expert");
    const auto expertAgain = testing_support::RunGame(run + "=expert");
    ASSERT_EQ(bare.exitCode, 0) << bare.errorOutput;
    ASSERT_EQ(expert.exitCode, 0) << expert.errorOutput;
    EXPECT_EQ(novice.summary, bare.summary);
    EXPECT_EQ(expertAgain.summary, expert.summary);
    EXPECT_NE(expert.summary.value("stateHash", ""), bare.summary.value("stateHash", ""));
    EXPECT_GT(testing_support::SummaryCount(expert.summary, "thrown"), 0);

    const auto unknown = testing_support::RunGame("--scene Level_02 --frames 1 --autoplay=wizard");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.errorOutput, "siegeball: --autoplay must be novice or expert (got 'wizard')\n");
}

}  // namespace
}  // namespace app
