/*
 * Checks scalar helpers for angles, wrapping, stepping, rounding, interpolation and spring
 * damping, mostly through small tables of input and expected output. EXPECT_FLOAT_EQ is used where
 * rounding may creep in, and EXPECT_EQ where the result has to be exact, as when a step lands on
 * its target. The two damping tests work differently: the first compares one step with a
 * calculation by hand, the second runs many steps and checks what must hold after each.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct AngleCase {
    float current, target, expected;
};

TEST(Mathf, DeltaAngleTakesTheShortWayInHalfOpenRange) {
    // The range is above -180 up to and including 180, so a half turn comes out as +180 from
    // either side: 0 to -180 gives 180. Whole turns drop out, as 720 to 30 shows.
    const AngleCase cases[] = {
        {0, 90, 90},   {0, 270, -90}, {350, 10, 20},   {10, 350, -20},
        {0, 180, 180}, {180, 0, 180}, {0, -180, 180}, {720, 30, 30}, {-45, 45, 90},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected) << c.current << " -> " << c.target;
}

TEST(Mathf, RepeatAndPingPongWrapIntoRange) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(5.5f, 2.0f), 1.5f);
    // Negative input wraps up into the range, -1 + 3 = 2, where a plain fmod would give -1. The
    // upper end is excluded, so 3 in a range of 3 gives 0.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(3.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);

    // With length 2 the pattern repeats every 4: it rises from 0 to 2, falls back to 0 at 4, and
    // mirrors below zero, so -1 gives 1.
    const float pingPong[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}, {-1, 1}};
    for (const auto& c : pingPong) EXPECT_FLOAT_EQ(Mathf::PingPong(c[0], 2.0f), c[1]) << "t = " << c[0];
}

TEST(Mathf, MoveTowardsStepsAndLandsExactly) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10, 0, 4), 6);
    // Only 0.5 remains, less than the step of 3, so the result is the target itself.
    EXPECT_EQ(Mathf::MoveTowards(9.5f, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(5, 5, 1), 5.0f);

    // Angles go the short way round and stop on the target as given, not on a wrapped copy.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // The short way is 20 degrees, less than the step of 30, so it lands; the answer is 10, not
    // 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
    // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0, 90, 2.0f), 90);
}

TEST(Mathf, RoundHalvesToEven) {
    // Ties go to the even neighbour on both sides of zero, so 2.5 gives 2 while 3.5 gives 4.
    // Values off the tie round to the nearest as usual.
    const float cases[][2] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},   {3.5f, 4},  {-0.5f, 0}, {-1.5f, -2},
                              {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {-2.4f, -2}, {7, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c[0]), static_cast<int>(c[1])) << c[0];
        EXPECT_EQ(Mathf::Round(c[0]), c[1]) << c[0];
    }
    // Truncation would give 0 here; floor has to go down to -1.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.25f), 2);
}

TEST(Mathf, InterpolationClampsWhereItShould) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, 20), 1);
    // A reversed range works as well: (2.5 - 10) / (0 - 10) = 0.75. A range of zero width, below,
    // gives 0 in place of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);  // 3t^2 - 2t^3 = 0.15625
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 3), 10);
}

TEST(Mathf, SignAndApproximately) {
    // Zero counts as positive, so the result is never 0 for it.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative to the magnitude
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // Next to zero a purely relative test would accept nothing but equality, so a tiny absolute
    // margin applies: 1e-38 falls inside it and 1e-30 does not.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-38f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampFirstStepMatchesTheSpring) {
    // omega = 2, x = 0.2, decay = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 0.8189471;
    // output = 10 - 12 * decay, velocity = 4 * decay.
    float velocity = 0;
    // velocity goes in and comes back changed, so a caller has to keep the same variable from one
    // step to the next.
    float output = Mathf::SmoothDamp(0, 10, velocity, 1, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(output, 0.1726341f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);

    // A max speed of 1 over a smooth time of 1 lets the spring see the target 1 away at most.
    velocity = 0;
    // The target now seems 1 away and not 10, so both results are a tenth of those above.
    output = Mathf::SmoothDamp(0, 10, velocity, 1, 1, 0.1f);
    EXPECT_NEAR(output, 0.01726341f, 1e-6f);
    EXPECT_NEAR(velocity, 0.32757886f, 1e-6f);
}

TEST(Mathf, SmoothDampNeverPassesAndReachesTheTarget) {
    for (float dt : {0.005f, 0.02f, 0.1f, 0.5f, 2.0f}) {
        float current = -3, velocity = 0;
        // Even the smallest dt covers 2000 * 0.005 = 10 time units, over thirty times the smooth
        // time of 0.3, which is ample to settle.
        for (int i = 0; i < 2000; ++i) {
            float next = Mathf::SmoothDamp(current, 7, velocity, 0.3f, Mathf::Infinity, dt);
            // Each step may neither move back nor pass 7. ASSERT ends the test at the first breach
            // and so avoids thousands of repeated failures.
            ASSERT_GE(next, current) << "dt " << dt << " step " << i;
            ASSERT_LE(next, 7.0f) << "dt " << dt << " step " << i;
            current = next;
        }
        EXPECT_NEAR(current, 7.0f, 1e-4f) << "dt " << dt;
    }
    // A velocity that would carry it past the target stops it on the target instead.
    float velocity = 1000;
    // The velocity has to be cleared as well, or the next step would carry on past the target.
    EXPECT_EQ(Mathf::SmoothDamp(0, 10, velocity, 1, Mathf::Infinity, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

}  // namespace
}  // namespace engine
