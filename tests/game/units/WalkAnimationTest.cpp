/*
 * Checks WalkAnimation against a small hand-built model: a raised visual with two feet as its
 * children. Each test gives the animation a model and a full speed through Init, advances it with
 * Step(speed, seconds), and reads the result back from the transforms or from Phase and Swing.
 * Expected sizes come from the figure's own Stride, Sway, Bob and StepLength, so the tests follow
 * those values if they are tuned. GoogleTest builds a new fixture for every test, so no pose or
 * phase carries over.
 */
#include "game/units/WalkAnimation.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/units/UnitFigure.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using engine::Vector3;

constexpr float PI = 3.14159265f;

// A model with two feet at rest at x = -0.2 and 0.2, walked at a full speed of 2.
class WalkAnimationTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, and Foot uses both world and visual, so
    // those two must stay declared ahead of left and right.
    WalkAnimationTest()
        : visual(world.CreateObject("Visual").GetTransform()),
          left(Foot("Foot L", -0.2f)),
          right(Foot("Foot R", 0.2f)),
          figure(*visual.GetSceneObject().AddComponent<UnitFigure>()) {
        visual.SetLocalPosition({0, 0.3f, 0});
        figure.LeftFoot = &left;
        figure.RightFoot = &right;
    }
    engine::Transform& Foot(const char* name, float x) {
        engine::Transform& foot = world.CreateObject(name).GetTransform();
        foot.SetParent(&visual, false);
        foot.SetLocalPosition({x, 0.1f, 0});
        return foot;
    }
    // Brings the yaw into a signed range around zero, so that a small turn the other way compares
    // as small: 350 degrees becomes -10.
    float Twist() const {
        float y = visual.LocalEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }

    testing_support::TestWorld world;
    engine::Transform& visual;
    engine::Transform& left;
    engine::Transform& right;
    UnitFigure& figure;
    WalkAnimation walk;
};

TEST_F(WalkAnimationTest, TheFeetSwingInTurnPastTheBodyWhileTheModelTwistsAndLifts) {
    walk.Init(visual, &figure, 0, 2.0f);
    float leftMost = 0, leftLeast = 0, twistMost = 0, lift = 0;
    for (int i = 0; i < 240; ++i) {  // four seconds at full speed
        walk.Step(2.0f, 1.0f / 60);
        const float reach = left.LocalPosition().z;
        EXPECT_NEAR(right.LocalPosition().z, -reach, 1e-5f) << "one foot forward, the other back";
        EXPECT_FLOAT_EQ(left.LocalPosition().x, -0.2f);
        // The twist is proportional to the left foot's reach: at half a stride forward the model
        // is turned by half of Sway, and a foot behind the body gives a negative angle.
        EXPECT_NEAR(Twist(), figure.Sway * reach / figure.Stride, 1e-2f) << "the body turns with the leading foot";
        leftMost = std::max(leftMost, reach);
        leftLeast = std::min(leftLeast, reach);
        twistMost = std::max(twistMost, std::abs(Twist()));
        lift = std::max(lift, visual.LocalPosition().y - 0.3f);
        EXPECT_GE(visual.LocalPosition().y, 0.3f - 1e-5f);
    }
    // Frames sample the motion every 1/60 s, so a peak can fall between two of them; the
    // tolerances leave room for that.
    EXPECT_NEAR(leftMost, figure.Stride, 0.02f);
    EXPECT_NEAR(leftLeast, -figure.Stride, 0.02f);
    EXPECT_NEAR(twistMost, figure.Sway, 0.1f);
    EXPECT_NEAR(lift, figure.Bob, 0.01f);
}

TEST_F(WalkAnimationTest, OneCycleOfBothFeetCoversTheStepLength) {
    walk.Init(visual, &figure, 0, 2.0f);
    const float start = walk.Phase();
    walk.Step(2.0f, figure.StepLength / 2.0f / 4);  // a quarter of a step length walked
    // StepLength / 8 seconds at speed 2 covers StepLength / 4, a quarter of the cycle, hence PI /
    // 2. Adding 2 * PI before fmod keeps the difference positive when the phase has wrapped: from
    // 6.0 to 1.29 gives -4.71, then 1.57.
    EXPECT_NEAR(std::fmod(walk.Phase() - start + 2 * PI, 2 * PI), PI / 2, 1e-4f);
}

TEST_F(WalkAnimationTest, EachObjectStartsAtAPhaseOfItsOwn) {
    // Neighbouring ids, as the soldiers of one formation have, start well apart.
    for (uint32_t seed = 1; seed < 40; ++seed) {
        WalkAnimation a, b;
        a.Init(visual, &figure, seed, 2.0f);
        b.Init(visual, &figure, seed + 1, 2.0f);
        float gap = std::abs(a.Phase() - b.Phase());
        // Phases lie on a circle, so the shorter way round counts: 0.1 and 6.2 differ by 6.1 but
        // are only about 0.18 apart.
        gap = std::min(gap, 2 * PI - gap);
        EXPECT_GT(gap, 0.5f) << "ids " << seed << " and " << seed + 1;
        WalkAnimation again;
        again.Init(visual, &figure, seed, 2.0f);
        EXPECT_EQ(again.Phase(), a.Phase()) << "the same object, the same phase";
    }
}

TEST_F(WalkAnimationTest, AStandingModelSettlesAndRestPutsItBackAtOnce) {
    walk.Init(visual, &figure, 7, 2.0f);
    for (int i = 0; i < 30; ++i) walk.Step(2.0f, 1.0f / 60);
    const float phase = walk.Phase();
    for (int i = 0; i < 60; ++i) walk.Step(0.0f, 1.0f / 60);
    EXPECT_EQ(walk.Phase(), phase) << "no steps without ground walked";
    EXPECT_LT(walk.Swing(), 0.01f);
    EXPECT_LT(std::abs(left.LocalPosition().z), 0.01f);

    // A third of a second at half the full speed: the swing builds up over several steps, so it is
    // still below its limit of 0.5 here.
    for (int i = 0; i < 20; ++i) walk.Step(1.0f, 1.0f / 60);
    EXPECT_GT(walk.Swing(), 0.3f);
    EXPECT_LT(walk.Swing(), 0.5f) << "half speed, at most half a swing";
    // Called in mid-swing, so the exact comparisons below hold only if Rest restores the stored
    // pose itself instead of easing towards it.
    walk.Rest();
    EXPECT_EQ(visual.LocalPosition(), (Vector3{0, 0.3f, 0}));
    EXPECT_EQ(visual.LocalRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(left.LocalPosition(), (Vector3{-0.2f, 0.1f, 0}));
    EXPECT_EQ(right.LocalPosition(), (Vector3{0.2f, 0.1f, 0}));
}

TEST_F(WalkAnimationTest, AModelWithoutAFigureOnlyTwistsAndLifts) {
    walk.Init(visual, nullptr, 3, 2.0f);
    for (int i = 0; i < 60; ++i) walk.Step(2.0f, 1.0f / 60);
    EXPECT_EQ(left.LocalPosition(), (Vector3{-0.2f, 0.1f, 0}));
    EXPECT_GT(visual.LocalPosition().y, 0.3f);
    WalkAnimation none;
    none.Step(2.0f, 1.0f / 60);  // never given a model: nothing to move
    none.Rest();
}

}  // namespace
}  // namespace game
