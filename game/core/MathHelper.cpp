/*
 * Stateless geometry helpers that return new values; only the circle step reads anything beyond
 * its arguments, the frame time. The two signed-angle functions share one unsigned helper and add
 * the sign themselves. Circle angles come from atan2 and go back through cosine and sine, so an
 * angle read from a point fits the circle functions of the same plane.
 */
#include "game/core/MathHelper.h"

#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace game {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// The unsigned angle in degrees between d and +X; 0 for a d too short to have a direction.
float AngleFromX(Vector2 d) {
    const Vector2 r{1, 0};
    float length = std::sqrt(d.SqrMagnitude() * r.SqrMagnitude());
    if (length < 1e-15f) return 0;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    float cosine = Mathf::Clamp(Vector2::Dot(d, r) / length, -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(cosine))) * Mathf::Rad2Deg;
}

}  // namespace

float MathHelper::AngleBetween(const Vector2& vec1, const Vector2& vec2) {
    float angle = AngleFromX(vec2 - vec1);
    // The arc cosine gives only 0 to 180, so Y supplies the side: an offset of (0, -2) measures 90
    // and returns -90.
    return vec2.y < vec1.y ? -angle : angle;
}

float MathHelper::AngleBetween3D(const Vector3& vec1, const Vector3& vec2) {
    float angle = AngleFromX({vec2.x - vec1.x, vec2.y - vec1.y});
    return vec2.z < vec1.z ? -angle : angle;
}

float MathHelper::Remap(float value, float from1, float to1, float from2, float to2) {
    // from1 and to1 must differ, as their gap is the divisor. Mapping 15 from 0-10 to 0-100 gives
    // 150.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

Vector3 MathHelper::DirectionTo(const Vector3& from, const Vector3& target) {
    Vector3 offset = target - from;
    return offset / offset.Magnitude();
}

Vector3 MathHelper::PerpendicularVector2D(const Vector3& vector, bool left) {
    return left ? Vector3(vector.y, -vector.x, 0) : Vector3(-vector.y, vector.x, 0);
}

Vector3 MathHelper::RotateDirectionByAngle(const Vector3& direction, float angle) {
    return Quaternion::Euler(0, 0, angle) * direction;
}

Quaternion MathHelper::LookAt2D(const Vector3& from, const Vector3& target) {
    // The vector runs from target back to from; taking off 90 lays +Y along it, which leaves -Y on
    // the target. A target straight below gives 90 - 90 = 0, no rotation.
    float radians = std::atan2(from.y - target.y, from.x - target.x);
    return Quaternion::AngleAxis(radians * Mathf::Rad2Deg - 90, Vector3::Forward());
}

float MathHelper::AngleOnCircle(const Vector2& circleCenter, const Vector2& pointOnCircle) {
    return std::atan2(pointOnCircle.y - circleCenter.y, pointOnCircle.x - circleCenter.x);
}

float MathHelper::AngleOnCircle3D(const Vector3& circleCenter, const Vector3& point) {
    return std::atan2(point.z - circleCenter.z, point.x - circleCenter.x);
}

Vector3 MathHelper::MoveInCircle(const Vector3& circleCenter, float radius, float angleOnCircle, float angularVelocity,
                                 bool clockWise) {
    float sign = clockWise ? -1.0f : 1.0f;
    // The new angle is not returned, so the caller must advance its own or recover it from the
    // point with AngleOnCircle.
    float angle = angleOnCircle + sign * angularVelocity * engine::Time::DeltaTime();
    return {circleCenter.x + radius * std::cos(angle), circleCenter.y + radius * std::sin(angle), 0};
}

Vector3 MathHelper::MoveInCircleByAngle3D(const Vector3& circleCenter, float startAngle, float angle) {
    float at = startAngle + angle;
    return {circleCenter.x + std::cos(at), 0, circleCenter.z + std::sin(at)};
}

Vector3 MathHelper::PointOnCircle(const Vector3& circleCenter, float angle) {
    return {circleCenter.x + std::cos(angle), circleCenter.y + std::sin(angle), 0};
}

Vector3 MathHelper::PointOnCircle3D(const Vector3& circleCenter, float angle) {
    return {circleCenter.x + std::cos(angle), 0, circleCenter.z + std::sin(angle)};
}

Vector3 MathHelper::RotateByAngle(const Vector3& vector, float angle) {
    float at = std::atan2(vector.z, vector.x) + angle;
    return {std::cos(at), 0, std::sin(at)};
}

engine::Transform* MathHelper::GetClosest(const Vector3& referencePoint, std::span<engine::Transform* const> objects,
                                          float maxDistance) {
    engine::Transform* closest = nullptr;
    // Starting at the limit lets one strict comparison test both the range and the best so far.
    // Entries must not be null.
    float closestDistance = maxDistance;
    for (engine::Transform* candidate : objects) {
        float distance = Vector3::Distance(candidate->Position(), referencePoint);
        if (distance < closestDistance) {
            closest = candidate;
            closestDistance = distance;
        }
    }
    return closest;
}

Vector3 MathHelper::GetClosest(const Vector3& referencePoint, std::span<const Vector3> objects) {
    Vector3 closest = Vector3::NegativeInfinity();
    float closestDistance = Mathf::Infinity;
    for (const Vector3& candidate : objects) {
        float distance = Vector3::Distance(candidate, referencePoint);
        if (distance < closestDistance) {
            closest = candidate;
            closestDistance = distance;
        }
    }
    return closest;
}

float MathHelper::NormalizeAngle(float eulerAngle) {
    // fmod keeps the sign of its input: -450 leaves -90, which becomes 270.
    float remainder = std::fmod(eulerAngle, 360.0f);
    return remainder < 0 ? remainder + 360 : remainder;
}

float MathHelper::ClampAngle(float angle, float min, float max) {
    // The turn starts half a circle below the range's centre, so an angle outside goes to the
    // nearer limit. For -30 to 30 it starts at -180: 300 falls in the next turn, whose limits are
    // 330 and 390, and returns 330.
    float middle = (min + max) * 0.5f - 180;
    float offset = 360.0f * static_cast<float>(Mathf::FloorToInt((angle - middle) / 360));
    float low = min + offset;
    float high = max + offset;
    if (angle < low) return low;
    if (angle > high) return high;
    return angle;
}

Quaternion MathHelper::RoundRotation2D(const Quaternion& rotation, float anglePrecision) {
    float z = rotation.EulerAngles().z;
    float low = std::floor(z / anglePrecision) * anglePrecision;
    float high = std::ceil(z / anglePrecision) * anglePrecision;
    // On a tie the strict comparison picks the upper multiple: 22.5 at precision 45 gives 45.
    float chosen = std::abs(low - z) < std::abs(high - z) ? low : high;
    return Quaternion::Euler(0, 0, chosen);
}

}  // namespace game
