/*
 * Pins down the rotation conventions that the rest of the engine has to share: axis signs, Euler
 * order, composition from right to left, and q and -q as one rotation. Most tests turn a known
 * vector and compare where it lands, or compare whole rotations by angle, because different
 * numbers can describe the same turn. Tables hold cases worked out by hand, and a seeded random
 * run covers rotations in general. Degenerate input, such as a zero direction, axis or quaternion,
 * has a defined answer that is checked as well.
 */
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "tests/engine/math/MathAssertions.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using engine::testing::Near;
using engine::testing::SameRotation;

TEST(Quaternion, EulerSignsAndOrder) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        // One axis at a time: X turns +Y to +Z, Z turns +X to +Y, Y turns +Z to +X.
        {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{-90, 0, 0}, Vector3::Up(), Vector3::Back()},
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
        // Z first, then X, then Y: each of these comes out differently in any other order.
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 90, 90}, Vector3::Right(), Vector3::Right()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << "Euler" << c.euler << " * " << c.input;

    // The rightmost factor acts first, so this is Z by 50, then X by 30, then Y by 40. Euler takes
    // its angles as x, y, z, which is not the order in which they are applied.
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                          Quaternion::AngleAxis(50, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(30, 40, 50), composed));
}

TEST(Quaternion, EulerAnglesComeBackInRange) {
    struct Case {
        Vector3 input, expected;
    };
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 360, 720}, {0, 0, 0}},
        {{45, 180, 270}, {45, 180, 270}},
        {{120, 0, 0}, {60, 180, 180}},  // past the pole X comes back below 90 with Y and Z flipped
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},     // at X = 90, Y and Z both turn about up: Y - Z remains
        {{-90, 30, 20}, {270, 50, 0}},   // at X = -90 they add up
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::Euler(c.input);
        // The looser tolerance leaves room for float error near the poles at X = 90 and 270, where
        // small errors in the quaternion grow in the angles.
        EXPECT_TRUE(Near(q.EulerAngles(), c.expected, 2e-3f)) << "Euler" << c.input;
        // Compares rotations and not angles, since the triple that comes back may differ from the
        // input: (120, 0, 0) returns as (60, 180, 180).
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q)) << "Euler" << c.input;
    }
}

TEST(Quaternion, EulerAnglesRoundTripForAnyRotation) {
    // A fixed seed gives the same rotations on every run, so a failure can be repeated.
    Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        Quaternion q = Random::Rotation();
        Vector3 euler = q.EulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_GE(euler[axis], 0.0f) << q;
            // The upper end is excluded. This can go wrong through rounding alone: adding 360 to a
            // tiny negative angle such as -1e-6 gives exactly 360 in a float.
            ASSERT_LT(euler[axis], 360.0f) << q;
        }
        ASSERT_TRUE(SameRotation(Quaternion::Euler(euler), q, 0.01f)) << euler;
    }
}

TEST(Quaternion, LookRotation) {
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Right()).EulerAngles(), {0, 90, 0}, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
    // A zero direction has nothing to look along and gives the identity.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));

    // The direction need not have unit length. Any half turn about an axis square to Z would face
    // backwards; the check on up below admits only the one about the vertical.
    Quaternion back = Quaternion::LookRotation({0, 0, -3});
    EXPECT_TRUE(Near(back * Vector3::Forward(), Vector3::Back()));
    EXPECT_TRUE(Near(back * Vector3::Up(), Vector3::Up()));

    // An up that is not perpendicular to forward is straightened, not followed.
    Quaternion tilted = Quaternion::LookRotation({1, 0, 1}, {0, 1, 1});
    EXPECT_TRUE(Near(tilted * Vector3::Forward(), Vector3(1, 0, 1).Normalized()));
    // Forward and the wanted up are 60 degrees apart, with a dot product of 1/2. Taking out the
    // part along forward leaves an up 30 degrees from the wanted one, and cos 30 is 0.866.
    EXPECT_NEAR(Vector3::Dot(tilted * Vector3::Up(), Vector3(0, 1, 1).Normalized()), 0.8660254f, 1e-5f);
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Up(),
                     Vector3::Right()));

    // Along the up direction there is no plane to keep up in, yet forward must still land.
    for (Vector3 along : {Vector3::Up(), Vector3::Down(), Vector3(0, 5, 0)}) {
        Quaternion q = Quaternion::LookRotation(along);
        // Unit length rules out NaN or a collapsed result from the cross product of two parallel
        // vectors, which is zero.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f) << along;
        EXPECT_TRUE(Near(q * Vector3::Forward(), along.Normalized())) << along;
    }
}

TEST(Quaternion, FromToRotation) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {Vector3::Right(), Vector3::Up()}, {Vector3::Up(), {1, 1, 1}},      {Vector3::Right(), Vector3::Left()},
        {Vector3::Up(), Vector3::Down()},  {{0, 0, 2}, {0, 0, 3}},          {{1, 2, 3}, {-1, -2, -3}},
    };
    // The table includes opposite vectors, whose cross product is zero, so that an axis has to be
    // chosen some other way, and parallel ones of different length.
    for (const auto& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // Only directions matter, so both sides are normalised before they are compared.
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized())) << c.from << " -> " << c.to;
        // Matching angles show that the turn is the shortest one, with no extra twist about the
        // target: 180 degrees for opposite vectors and 0 for parallel ones.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-3f);
    }
}

TEST(Quaternion, CompositionInverseAndEquality) {
    Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
    Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
    // pitch first (up becomes forward), then yaw (forward becomes right).
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Up(), Vector3::Right()));
    // In the other order yaw acts first and leaves up alone, then pitch takes it to forward. The
    // two products differ, so the factors cannot be swapped.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Up(), Vector3::Forward()));

    Quaternion q = Quaternion::Euler(25, -70, 130);
    Vector3 v{1, -2, 3};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::Identity());
    EXPECT_TRUE(Near(Quaternion::Inverse(Quaternion{0, 0, 0, 2}) * v, v));

    // Equality has a tolerance: a thousandth of a degree counts as equal, while one degree does
    // not.
    EXPECT_TRUE(Quaternion::Euler(0, 0, 1e-3f) == Quaternion::Identity());
    EXPECT_TRUE(Quaternion::Euler(0, 0, 1) != Quaternion::Identity());

    // Its length is 5, from 3 and 4, so it normalises to (0, 0.6, 0, 0.8).
    Quaternion unnormalised{0, 3, 0, 4};
    EXPECT_NEAR(Quaternion::Dot(unnormalised.Normalized(), unnormalised.Normalized()), 1.0f, 1e-6f);
    EXPECT_TRUE(Quaternion{}.Normalized() == Quaternion::Identity());
    // Zero length leaves nothing to divide by, so the identity is returned. The extra parentheses
    // keep the preprocessor from splitting the macro argument at the commas inside the braces.
    EXPECT_TRUE((Quaternion{0, 0, 0, 0}.Normalized() == Quaternion::Identity()));
}

TEST(Quaternion, AngleAndAngleAxis) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-4f);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // Negating all four parts describes the same rotation, so the angle has to be 0 and not 360.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0, 1e-4f);
    // Guards small angles. The cosine of half of 0.01 degrees differs from 1 by about 4e-9, which
    // a float rounds away, so an angle taken from the arc cosine of a float dot product would come
    // out as 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 0, 0.01f)), 0.01f, 1e-5f);

    float angle = 0;
    Vector3 axis;
    // The axis is given with length 2 and comes back with length 1.
    Quaternion::AngleAxis(30, {0, 0, 2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 30, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::Forward()));
    // Angles come back positive, so a negative turn is reported about the opposite axis.
    Quaternion::AngleAxis(-30, Vector3::Forward()).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 30, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::Back()));
    // An angle above 180 is kept and not turned into 160 about the opposite axis.
    Quaternion::AngleAxis(200, Vector3::Up()).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 200, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::Up()));
    // Without a turn any axis would do; the result is fixed to +X so that callers still get a unit
    // vector.
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::Right());
    EXPECT_TRUE((Quaternion::AngleAxis(45, Vector3::Zero()) == Quaternion::Identity()));
}

TEST(Quaternion, InterpolationTakesTheShortestArc) {
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    // The same rotation as b with its sign reversed. Blending towards it without first flipping
    // the sign would go the long way round: halfway would be at 225 degrees, not 45.
    Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2), b));
    // The unclamped form carries on past b at the same rate, so twice the way to 90 is 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1), a));
    // With equal ends the angle between them is 0, and the usual slerp formula would divide by its
    // sine.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(b, b, 0.3f), b));
}

TEST(Quaternion, RotateTowardsStepsByTheGivenAngle) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 90, 0}}, {{10, 20, 30}, {-40, 100, 5}}, {{0, 0, 0}, {0, 350, 0}}};
    for (const auto& c : cases) {
        Quaternion from = Quaternion::Euler(c.from), to = Quaternion::Euler(c.to);
        float total = Quaternion::Angle(from, to);
        Quaternion step = Quaternion::RotateTowards(from, to, 5);
        EXPECT_NEAR(Quaternion::Angle(from, step), 5, 1e-3f) << c.from << " -> " << c.to;
        // The part covered and the part left add up to the whole only if the step stays on the
        // shortest arc, so this rules out a detour that the check above would let through.
        EXPECT_NEAR(Quaternion::Angle(step, to), total - 5, 1e-3f) << c.from << " -> " << c.to;
    }
    // Euler(0, 350, 0) is 10 degrees the other way round: the short arc turns Y negative.
    Quaternion shortWay = Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 350, 0), 4);
    EXPECT_TRUE(SameRotation(shortWay, Quaternion::Euler(0, -4, 0)));

    Quaternion from = Quaternion::Identity(), to = Quaternion::Euler(0, 90, 0);
    Quaternion current = from;
    int steps = 0;
    // The comparison has a tolerance, so the loop ends once the rotation is close enough. The
    // count of 100 keeps a step that makes no progress from looping for ever.
    while (current != to && steps < 100) {
        Quaternion next = Quaternion::RotateTowards(current, to, 7);
        // Each step has to come strictly closer, and the next check makes sure that none swings
        // past the 90 degree target.
        ASSERT_LT(Quaternion::Angle(next, to), Quaternion::Angle(current, to));
        ASSERT_LE(Quaternion::Angle(from, next), 90.001f);
        current = next;
        ++steps;
    }
    EXPECT_EQ(steps, 13);  // 12 full steps of 7 degrees, then the last 6
    Quaternion landed = Quaternion::RotateTowards(from, to, 120);
    // Compared exactly, because a step larger than the remaining angle returns the target itself
    // and not a computed neighbour of it.
    EXPECT_EQ(landed.y, to.y);
    EXPECT_EQ(landed.w, to.w);
}

}  // namespace
}  // namespace engine
