// --vsync takes on or off; anything else is refused before the game starts. Headless runs
// accept it and ignore it.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::RunGame;

TEST(VSyncOptionTest, OnAndOffAreAcceptedAndAnythingElseIsRefused) {
    for (std::string value : {"on", "off"}) {
        SCOPED_TRACE(value);
        auto result = RunGame("--scene Level_01 --frames 1 --vsync " + value);
        EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
        EXPECT_EQ(result.summary.value("frames", -1), 1);
    }
    for (std::string value : {"yes", "1", "ON", "''"}) {
        SCOPED_TRACE(value);
        auto result = RunGame("--scene Level_01 --frames 1 --vsync " + value);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.errorOutput.find("--vsync"), std::string::npos) << result.errorOutput;
        EXPECT_TRUE(result.summary.is_null());
    }
}

}  // namespace
