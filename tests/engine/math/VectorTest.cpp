/*
 * Fixes the conventions of the vector types with small literal cases: axis order, angles in
 * degrees, clamping, printing and smoothing. The tests share no state. Many of them feed in
 * zero-length, tiny or overshooting input, where a plain formula would divide by zero or run past
 * its target. Near compares with a tolerance where rounding is expected.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathAssertions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine {
namespace {

using engine::testing::Near;

// Right, Up and Forward form a cycle: the product of two neighbours in order gives the third. For
// the last case, x = 2*6 - 3*5 = -3, y = 3*4 - 1*6 = 6 and z = 1*5 - 2*4 = -3.
TEST(Vector3, CrossFollowsTheAxisCycle) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(-3, 6, -3));
}

TEST(Vector3, AnglesAreUnsignedUnlessAnAxisIsGiven) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    // The vectors need not be unit length: {2, 2, 0} still reads 45 and a fivefold Right reads 0.
    // A zero vector has no direction, and its angle to anything is defined as 0.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up(), 90},  {Vector3::Right(), Vector3::Left(), 180},
        {Vector3::Right(), {2, 2, 0}, 45},      {Vector3::Right(), Vector3::Right() * 5, 0},
        {Vector3::Zero(), Vector3::Up(), 0},    {Vector3::Left(), Vector3::Zero(), 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f) << c.from << c.to;
    // Tiny angles keep their digits (an acos of the dot would read 0 here).
    EXPECT_NEAR(Vector3::Angle(Vector3::Right(), {1, 1e-4f, 0}), 1e-4f * Mathf::Rad2Deg, 1e-7f);

    // The sign tells whether Cross(from, to) points along the axis or against it. Right to Up
    // crosses to Forward, hence +90; swapping the two gives -90.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Up(), Vector3::Forward()), 90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Up(), Vector3::Right(), Vector3::Forward()), -90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90, 1e-4f);
}

TEST(Vector3, ProjectionsAndReflection) {
    // The axis need not be unit length: the dot product with {0, 2, 0} is 8, its squared length is
    // 4, and 8 / 4 times the axis gives {0, 4, 0}. A zero axis would make that a division by zero,
    // so the result is the zero vector.
    EXPECT_EQ(Vector3::Project({3, 4, 0}, Vector3::Up() * 2), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project({3, 4, 0}, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::Up()), Vector3(3, 0, 5));
    // The part along the normal is -1; taking it away twice turns y from -1 to 1.
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3(1, 1, 0));
}

TEST(Vector3, LengthsAndSteps) {
    EXPECT_FLOAT_EQ(Vector3(0, 3, 4).Magnitude(), 5);
    EXPECT_TRUE(Near(Vector3(0, 3, 4).Normalized(), {0, 0.6f, 0.8f}));
    // A vector this short counts as having no direction and normalizes to zero instead of being
    // blown up to unit length.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
    Vector3 v{0, 0, -2};
    v.Normalize();
    EXPECT_EQ(v, Vector3::Back());

    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 10), Vector3(3, 4, 0));

    // The target is 10 away, so a step of 5 covers half of it. The longer step of 10.5 must land
    // on the target and not beyond it.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), {0, 6, 8}, 5), {0, 3, 4}));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), {0, 6, 8}, 10.5f), Vector3(0, 6, 8));
    // Lerp clamps its factor, so 3 acts as 1; LerpUnclamped extrapolates, and -0.5 goes half the
    // way backwards.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 3), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), Vector3(-1, -2, -3));
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, -1, 0.5f}), Vector3(2, -2, 1.5f));
}

TEST(Vector3, IndexingConversionAndPrinting) {
    Vector3 v{1, 2.5f, -3};
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[2], -3.0f);
    v[1] = 7;
    EXPECT_EQ(v.y, 7.0f);

    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(Vector2(1, 2), 3), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(4, 5, 6).XY(), Vector2(4, 5));

    std::ostringstream text;
    text << Vector3(1, 2.5f, -3);
    EXPECT_EQ(text.str(), "(1, 2.5, -3)");
}

TEST(Vector3, SmoothDampFollowsTheScalarSpringAlongTheLine) {
    Vector3 velocity;
    // The velocity is both input and output: it carries the spring's speed from one call to the
    // next and has to start at zero for a new movement.
    Vector3 output = Vector3::SmoothDamp(Vector3::Zero(), {10, 0, 0}, velocity, 1, Mathf::Infinity, 0.1f);
    EXPECT_TRUE(Near(output, {0.1726341f, 0, 0}));
    EXPECT_TRUE(Near(velocity, {3.2757886f, 0, 0}));

    // The max speed caps the length of the whole offset, not each axis.
    velocity = Vector3::Zero();
    // The offset is 50 long. A maximum speed of 1 with a smoothing time of 1 shortens it to 1
    // along {0.6, 0.8, 0}, so the step is a tenth of the one above, where the offset was 10.
    output = Vector3::SmoothDamp(Vector3::Zero(), {30, 40, 0}, velocity, 1, 1, 0.1f);
    EXPECT_TRUE(Near(output, Vector3(0.6f, 0.8f, 0) * 0.01726341f, 1e-6f));

    const Vector3 start{-2, 5, 1}, target{4, -1, 3};
    Vector3 current = start;
    velocity = Vector3::Zero();
    for (int i = 0; i < 300; ++i) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.25f, Mathf::Infinity, 0.05f);
        // Until the target is passed, the remaining offset points back towards the start, against
        // the direction of travel, so the dot product stays at or below zero.
        ASSERT_LE(Vector3::Dot(current - target, target - start), 0.0f) << "passed at step " << i;
    }
    EXPECT_TRUE(Near(current, target, 1e-4f));

    // At 500 units/s a step of 0.1 s could cover 50 units while the target is 10 away. The result
    // stops at the target and the velocity is cleared, so the next call does not carry on past it.
    velocity = {500, 0, 0};
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::Zero(), {10, 0, 0}, velocity, 1, Mathf::Infinity, 0.1f),
              Vector3(10, 0, 0));
    EXPECT_EQ(velocity, Vector3::Zero());
}

TEST(Vector2, AnglesPerpendicularAndSteps) {
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), Vector2::Up()), 90, 1e-4f);
    // {-1, -1} lies 225 degrees counter-clockwise from Right; the unsigned angle takes the shorter
    // way, 135.
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), {-1, -1}), 135, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::Zero(), Vector2::Up()), 0.0f);
    // Counter-clockwise is positive, and Perpendicular turns the same way.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90, 1e-4f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());

    EXPECT_TRUE(Near(Vector2(3, 4).Normalized(), {0.6f, 0.8f}));
    EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::Zero());
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({3, 4}, 1), {0.6f, 0.8f}));
    // The offset {3, 4} is 5 long, so a step of 2.5 goes halfway; a step of exactly 5 arrives.
    EXPECT_TRUE(Near(Vector2::MoveTowards({1, 1}, {4, 5}, 2.5f), {2.5f, 3}));
    EXPECT_EQ(Vector2::MoveTowards({1, 1}, {4, 5}, 5), Vector2(4, 5));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 1.5f), Vector2(2, 4));
    EXPECT_EQ(2.0f * Vector2(1, -2) - Vector2(1, 1) / 2.0f, Vector2(1.5f, -4.5f));
}

}  // namespace
}  // namespace engine
