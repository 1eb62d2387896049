#include "game/units/WalkAnimation.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class WalkAnimationTest : public ::testing::Test {
protected:
    WalkAnimationTest() : visual(world.CreateObject("Visual").GetTransform()) {
        visual.SetLocalPosition({0, 0.3f, 0});
        walk.Init(visual);
    }
    float Tilt() const {
        float z = visual.LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    float Lift() const { return visual.LocalPosition().y - 0.3f; }

    testing_support::TestWorld world;
    engine::Transform& visual;
    WalkAnimation walk;
};

TEST_F(WalkAnimationTest, TheModelTiltsAtThirtyDegreesPerSecondAndBobsWithItsTilt) {
    walk.Step(visual, 0.1f);
    EXPECT_NEAR(Tilt(), 3.0f, 1e-3f);
    EXPECT_NEAR(Lift(), 0.2f * (1 - 3.0f / 15), 1e-4f);
    EXPECT_EQ(walk.AnimFrame(), 0);

    walk.Step(visual, 1.9f / 30);  // exactly 4.9 degrees: not past the turning point yet
    EXPECT_NEAR(Tilt(), 4.9f, 1e-3f);
    EXPECT_NEAR(Lift(), 0.2f * (1 - 4.9f / 15), 1e-4f);
    EXPECT_NEAR(visual.LocalPosition().x, 0.0f, 1e-6f);
}

TEST_F(WalkAnimationTest, TheModelRocksBetweenFiveDegreesEitherWayTurningBackPastFourPointNine) {
    float most = 0, least = 0;
    int turns = 0, frame = walk.AnimFrame();
    for (int i = 0; i < 600; ++i) {  // ten seconds at 60 frames per second
        walk.Step(visual, 1.0f / 60);
        most = std::max(most, Tilt());
        least = std::min(least, Tilt());
        if (walk.AnimFrame() != frame) ++turns;
        frame = walk.AnimFrame();
        EXPECT_NEAR(Lift(), 0.2f * (1 - std::abs(Tilt()) / 15), 1e-3f);
    }
    EXPECT_NEAR(most, 5.0f, 0.01f);
    EXPECT_NEAR(least, -5.0f, 0.01f);
    // Out to 5 (1/6 s), then 10 degrees each way (1/3 s): about 30 turns in ten seconds.
    EXPECT_GE(turns, 28);
    EXPECT_LE(turns, 31);
}

TEST_F(WalkAnimationTest, RestingPutsTheModelBackToItsHeightAndKeepsItsTilt) {
    walk.Step(visual, 0.1f);
    walk.Rest(visual);
    EXPECT_FLOAT_EQ(visual.LocalPosition().y, 0.3f);
    EXPECT_NEAR(Tilt(), 3.0f, 1e-3f);
}

}  // namespace
}  // namespace game
