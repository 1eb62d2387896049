// The end panels' rating and clock: stars by the share of the base's health left, the level's
// time as minutes and seconds.
#include "game/level/LevelResults.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(LevelResultsTest, StarsGoByThirdsOfTheBasesHealth) {
    struct Case {
        int health, max, stars;
    };
    for (Case c : {Case{15, 15, 3}, {10, 15, 3}, {9, 15, 2}, {5, 15, 2}, {4, 15, 1}, {0, 15, 1}, {-3, 15, 1}, {2, 3, 3}, {1, 3, 2}, {7, 0, 1}})
        EXPECT_EQ(LevelResults::StarsFor(c.health, c.max), c.stars) << c.health << "/" << c.max;
}

TEST(LevelResultsTest, TheClockReadsMinutesAndTwoDigitSeconds) {
    for (auto [seconds, shown] : {std::pair{0.0f, "0:00"}, {9.99f, "0:09"}, {65.2f, "1:05"}, {600, "10:00"}, {-1, "0:00"}})
        EXPECT_EQ(LevelResults::Clock(seconds), shown) << seconds;
}

}  // namespace
}  // namespace game
