/*
 * Pins down the numeric conventions of the MathHelper functions: which plane each one works in,
 * whether it takes degrees or radians, which way angles grow, and what comes back for degenerate
 * input. Most tests run a small table of cases through one function and print the input when a row
 * fails. The functions that need scene state, a frame's duration or transforms, get a TestWorld of
 * their own. The expected values act as the contract for callers, so a changed sign or plane here
 * means changed behaviour in the game.
 */
#include "game/core/MathHelper.h"

#include "engine/scene/SceneObject.h"
#include "tests/engine/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::testing::Near;
using engine::testing::SameRotation;

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Tolerance = 1e-4f;

// The angle is that of the offset from the first point to the second, in degrees from the positive
// X axis. For {2,2} to {1,1} the offset is (-1,-1), hence -135. Straight left gives +180, and
// equal points give 0.
TEST(MathHelperTest, AngleBetween) {
    struct Case {
        Vector2 from, to;
        float degrees;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 0},     {{0, 0}, {0, 1}, 90},     {{0, 0}, {0, -1}, -90}, {{0, 0}, {-1, 0}, 180},
        {{1, 1}, {2, 2}, 45},    {{2, 2}, {1, 1}, -135},   {{3, 3}, {3, 3}, 0},    {{5, 1}, {4, 1}, 180},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MathHelper::AngleBetween(c.from, c.to), c.degrees, Tolerance) << c.from << " -> " << c.to;
}

// The size is the unsigned angle between the X-Y offset and the X axis, and the result turns
// negative when the target has the smaller Z. The fourth row shows that the difference in Z
// counts: the target's Z of 1 is positive but lies below 2, so 180 becomes -180.
TEST(MathHelperTest, AngleBetween3DMeasuresXYAndTakesItsSignFromZ) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 5}, 45},
        {{0, 0, 0}, {1, 1, -1}, -45},
        {{0, 0, 0}, {0, -1, 0}, 90},   // Y below, Z level: positive
        {{0, 0, 2}, {-1, 0, 1}, -180},
        {{0, 0, 3}, {0, 0, 7}, 0},     // no X-Y offset
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MathHelper::AngleBetween3D(c.from, c.to), c.degrees, Tolerance) << c.from << " -> " << c.to;
}

// The value's fraction of the source range is applied to the target range. 30 in 0..15 is a
// fraction of 2, and 2 * 0.2 = 0.4, beyond the end. In the reversed range, (1 - 4) / (0 - 4) =
// 0.75.
TEST(MathHelperTest, RemapIsLinearAndUnclamped) {
    struct Case {
        float value, from1, to1, from2, to2, expected;
    };
    const Case cases[] = {
        {30, 0, 15, 0, 0.2f, 0.4f},
        {5, 0, 10, 100, 200, 150},
        {-5, 0, 10, 0, 1, -0.5f},
        {1, 4, 0, 0, 1, 0.75f},  // a reversed source range
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MathHelper::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.expected, 1e-6f) << c.value;
}

TEST(MathHelperTest, DirectionsAndPerpendiculars) {
    EXPECT_TRUE(Near(MathHelper::DirectionTo({0, 0, 0}, {3, 4, 0}), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(Near(MathHelper::DirectionTo({1, 1, 1}, {1, 1, -1}), {0, 0, -1}));
    // Coinciding points have no direction and yield NaN rather than a zero vector, so a caller
    // must rule them out beforehand or test the result.
    EXPECT_TRUE(std::isnan(MathHelper::DirectionTo({2, 2, 2}, {2, 2, 2}).x));

    // (x, y) becomes (y, -x), a clockwise quarter turn, unless the flag is false, which gives the
    // opposite vector. Z is dropped to 0 both times.
    EXPECT_EQ(MathHelper::PerpendicularVector2D({1, 2, 5}), Vector3(2, -1, 0));
    EXPECT_EQ(MathHelper::PerpendicularVector2D({1, 2, 5}, false), Vector3(-2, 1, 0));

    // Here the angle is in degrees and counter-clockwise. Unlike in the perpendicular above, Z
    // passes through: the 3 in the last row survives.
    EXPECT_TRUE(Near(MathHelper::RotateDirectionByAngle({1, 0, 0}, 90), {0, 1, 0}));
    EXPECT_TRUE(Near(MathHelper::RotateDirectionByAngle({0, 1, 0}, 90), {-1, 0, 0}));
    EXPECT_TRUE(Near(MathHelper::RotateDirectionByAngle({1, 0, 3}, 180), {-1, 0, 3}));
}

// The offset runs from the target back to the origin point. For a target at {1,0,0} it is (-1,0),
// whose angle is 180, and 180 - 90 = 90. In the last row the offset (1,1) gives 45 - 90 = -45, and
// the Z values 7 and -3 have no effect.
TEST(MathHelperTest, LookAt2DTurnsAboutZAlone) {
    struct Case {
        Vector3 from, target;
        float zDegrees;  // (atan2 of target-to-from) - 90
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, -1, 0}, 0},
        {{0, 0, 0}, {1, 0, 0}, 90},
        {{0, 0, 0}, {0, 1, 0}, 180},
        {{2, 2, 7}, {1, 1, -3}, -45},
    };
    for (const Case& c : cases) {
        Quaternion rotation = MathHelper::LookAt2D(c.from, c.target);
        EXPECT_TRUE(SameRotation(rotation, Quaternion::AngleAxis(c.zDegrees, Vector3::Forward()))) << c.target;
        EXPECT_TRUE(Near(rotation * Vector3::Forward(), Vector3::Forward()));
    }
}

// The centre comes first, the point second, and the result is in radians, negative below the
// centre. The 3D variant measures in the X-Z plane and ignores Y: from {1,5,1} to {1,0,2} only Z
// grows, which is a quarter turn.
TEST(MathHelperTest, CircleAngles) {
    EXPECT_NEAR(MathHelper::AngleOnCircle({1, 1}, {1, 2}), Pi / 2, Tolerance);
    EXPECT_NEAR(MathHelper::AngleOnCircle({1, 1}, {0, 1}), Pi, Tolerance);
    EXPECT_NEAR(MathHelper::AngleOnCircle({1, 1}, {1, 0}), -Pi / 2, Tolerance);
    EXPECT_NEAR(MathHelper::AngleOnCircle3D({1, 5, 1}, {2, -3, 1}), 0, Tolerance);
    EXPECT_NEAR(MathHelper::AngleOnCircle3D({1, 5, 1}, {1, 0, 2}), Pi / 2, Tolerance);
}

// The radius is 1 and the coordinate outside the circle's plane is set to 0, not taken from the
// centre: PointOnCircle loses the 9 in Z, the 3D variants lose the 3 in Y. The last two arguments
// of MoveInCircleByAngle3D add up, so Pi/2 + Pi/2 = Pi lands at X = 2 - 1.
TEST(MathHelperTest, PointsOnUnitCircles) {
    const Vector3 center{2, 3, 9};
    EXPECT_TRUE(Near(MathHelper::PointOnCircle(center, 0), {3, 3, 0}));
    EXPECT_TRUE(Near(MathHelper::PointOnCircle(center, Pi / 2), {2, 4, 0}));
    EXPECT_TRUE(Near(MathHelper::PointOnCircle3D(center, 0), {3, 0, 9}));
    EXPECT_TRUE(Near(MathHelper::PointOnCircle3D(center, Pi / 2), {2, 0, 10}));
    EXPECT_TRUE(Near(MathHelper::MoveInCircleByAngle3D(center, Pi / 2, Pi / 2), {1, 0, 9}));
    EXPECT_TRUE(Near(MathHelper::MoveInCircleByAngle3D(center, 0, -Pi / 2), {2, 0, 8}));
    // The vector's own angle in X-Z plus the turn; length and Y are not kept.
    EXPECT_TRUE(Near(MathHelper::RotateByAngle({5, 7, 0}, Pi / 2), {0, 0, 1}));
    // The vector's own angle is -Pi/2, and adding Pi gives Pi/2, which is +Z. The length of 2
    // shrinks to 1.
    EXPECT_TRUE(Near(MathHelper::RotateByAngle({0, 0, -2}, Pi), {0, 0, 1}));
}

// The arguments after the centre are radius 2, start angle 1 and speed 30. One frame turns that
// into 1 + 0.5 = 1.5 rad, or 1 - 0.5 = 0.5 rad with the clockwise flag. The centre's Z of 9 is
// replaced by 0.
TEST(MathHelperTest, MoveInCircleStepsByOneFrame) {
    testing_support::TestWorld world;
    world.Frame();  // a frame of 1/60 s: 30 rad/s moves 0.5 rad
    const Vector3 center{1, 2, 9};
    const Vector3 counterClockwise{1 + 2 * std::cos(1.5f), 2 + 2 * std::sin(1.5f), 0};
    const Vector3 clockwise{1 + 2 * std::cos(0.5f), 2 + 2 * std::sin(0.5f), 0};
    EXPECT_TRUE(Near(MathHelper::MoveInCircle(center, 2, 1, 30), counterClockwise));
    EXPECT_TRUE(Near(MathHelper::MoveInCircle(center, 2, 1, 30, true), clockwise));
}

TEST(MathHelperTest, ClosestTransformIsStrictlyNearerThanTheLimitAndFirstOfEquals) {
    testing_support::TestWorld world;
    auto at = [&](Vector3 position) {
        engine::Transform& transform = world.CreateObject().GetTransform();
        transform.SetPosition(position);
        return &transform;
    };
    engine::Transform* far = at({0, 0, 5});
    engine::Transform* first = at({3, 0, 0});
    engine::Transform* tied = at({0, -3, 0});
    // The farthest object comes first, so the search has to replace its candidate. Then come two
    // at distance 3, and the earlier one must win.
    const std::vector<engine::Transform*> objects{far, first, tied};

    EXPECT_EQ(MathHelper::GetClosest(Vector3::Zero(), objects), first);
    EXPECT_EQ(MathHelper::GetClosest(Vector3::Zero(), objects, 3.0f), nullptr);  // exactly at the limit
    EXPECT_EQ(MathHelper::GetClosest(Vector3::Zero(), objects, 3.01f), first);
    // Z counts in the distance: from here far is 1 away, while the other two are 5 away.
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 4}, objects), far);
    EXPECT_EQ(MathHelper::GetClosest(Vector3::Zero(), std::vector<engine::Transform*>{}), nullptr);
}

// A tie goes to the earlier point, as with transforms. With no points there is no null to return,
// so negative infinity stands for "none" and callers must check for it.
TEST(MathHelperTest, ClosestPoint) {
    const std::vector<Vector3> points{{0, 0, 5}, {3, 0, 0}, {0, -3, 0}};
    EXPECT_EQ(MathHelper::GetClosest(Vector3::Zero(), points), Vector3(3, 0, 0));
    EXPECT_EQ(MathHelper::GetClosest({0, -2, 0}, points), Vector3(0, -3, 0));
    EXPECT_EQ(MathHelper::GetClosest(Vector3::Zero(), std::vector<Vector3>{}), Vector3::NegativeInfinity());
}

TEST(MathHelperTest, ClosestComponentMayBeTheReferenceItself) {
    testing_support::TestWorld world;
    auto at = [&](Vector3 position) {
        engine::SceneObject& object = world.CreateObject();
        object.GetTransform().SetPosition(position);
        return &object.GetTransform();  // a transform is a component like any other
    };
    engine::Transform* reference = at({0, 0, 0});
    engine::Transform* near = at({1, 0, 0});
    engine::Transform* tied = at({-1, 0, 0});
    engine::Transform* far = at({9, 0, 0});

    EXPECT_EQ(MathHelper::GetClosest(*reference, std::vector{far, near, tied}), near);
    // The reference lies at distance 0 from itself and beats the rest. A caller who wants a
    // neighbour has to leave the reference out of the list.
    EXPECT_EQ(MathHelper::GetClosest(*reference, std::vector{far, tied, reference}), reference);
    EXPECT_EQ(MathHelper::GetClosest(*reference, std::vector<engine::Transform*>{}), nullptr);
}

TEST(MathHelperTest, NormalizeAngle) {
    struct Case {
        float angle, expected;
    };
    // Results lie from 0 up to but not including 360, so 720 gives 0. For -725 three turns are
    // added: -725 + 1080 = 355.
    const Case cases[] = {{-30, 330}, {720, 0}, {45, 45}, {-360, 0}, {359.5f, 359.5f}, {-725, 355}, {1000, 280}};
    for (const Case& c : cases) EXPECT_NEAR(MathHelper::NormalizeAngle(c.angle), c.expected, Tolerance) << c.angle;
}

// The range repeats every 360 degrees and an angle outside it goes to the nearest bound of any
// repeat. 260 is 180 away from 80 but only 110 away from 10 + 360, hence 370, whereas 200 is
// nearer to 80. An angle already inside a repeat, such as 370 within 315..405, comes back
// unchanged.
TEST(MathHelperTest, ClampAngleStaysInTheTurnOfTheAngle) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {100, -45, 45, 45},  {300, -45, 45, 315}, {370, -45, 45, 370}, {-100, -45, 45, -45},
        {0, -45, 45, 0},     {200, 10, 80, 80},   {260, 10, 80, 370},  {-300, 10, 80, -300}, {-200, 10, 80, -280},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MathHelper::ClampAngle(c.angle, c.min, c.max), c.expected, Tolerance)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

// Z is rounded to the nearest multiple of the precision, and X and Y are discarded. -30 counts as
// 330, 330 / 45 is about 7.3, and 7 * 45 = 315.
TEST(MathHelperTest, RoundRotation2DKeepsOnlyTheRoundedZ) {
    struct Case {
        Vector3 euler;
        float precision, expectedZ;
    };
    const Case cases[] = {
        {{0, 0, 30}, 45, 45},    {{0, 0, 20}, 45, 0},   {{10, 20, 30}, 45, 45},
        {{0, 0, -30}, 45, 315}, {{0, 0, 100}, 90, 90}, {{0, 0, 44}, 10, 40},
        {{0, 0, 90}, 60, 120},  // halfway between 60 and 120: the upper one
    };
    for (const Case& c : cases) {
        Quaternion rounded = MathHelper::RoundRotation2D(Quaternion::Euler(c.euler), c.precision);
        EXPECT_TRUE(SameRotation(rounded, Quaternion::Euler(0, 0, c.expectedZ))) << c.euler;
    }
}

}  // namespace
}  // namespace game
