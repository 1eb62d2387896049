/*
 * Supplies predicates for EXPECT_TRUE that return an AssertionResult, so a failure prints both
 * values and not just "false". Near compares vectors one component at a time; SameRotation
 * compares quaternions by the angle between them.
 */
#pragma once
// Tolerant comparisons for float math results, with readable failure messages.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::testing {

// The tolerance is absolute and applies to each axis separately, so tests with large coordinates
// need to pass a wider one.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    // Written as "within tolerance" and not as "beyond it", so a NaN component makes the
    // comparison false and the assertion fails.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

inline ::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

/// The two quaternions turn vectors the same way (q and -q count as the same rotation).
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float toleranceDegrees = 1e-3f) {
    float angle = Quaternion::Angle(actual, expected);
    // The limit is in degrees. A NaN angle also fails this test and is reported.
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << angle << " degrees away from " << expected;
}

}  // namespace engine::testing
