/*
 * Implements the Vector2 operations that need more than one expression or a Mathf helper, with the
 * zero vector or a zero angle as the answer for inputs too short to have a direction.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Mathf.h"

#include <ostream>

namespace engine {

Vector2 Vector2::Normalized() const {
    float magnitude = Magnitude();
    return magnitude < 1e-5f ? Zero() : *this / magnitude;
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 toTarget = target - current;
    float sqrDistance = toTarget.SqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    // The distance is nonzero here, so the division is defined; a negative maxDistanceDelta also
    // arrives here and steps away from target.
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    if (std::sqrt(from.SqrMagnitude() * to.SqrMagnitude()) < 1e-15f) return 0.0f;
    // atan2 keeps full precision near 0 and 180 degrees, where acos of the dot does not.
    float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // From (1, 0) to (0, -1) the cross product is -1, so 90 degrees becomes -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    if (v.SqrMagnitude() <= maxLength * maxLength) return v;
    // (3, 4) with maxLength 2 has 25 > 4 and becomes (1.2, 1.6).
    return v.Normalized() * maxLength;
}

std::ostream& operator<<(std::ostream& out, const Vector2& v) { return out << '(' << v.x << ", " << v.y << ')'; }

}  // namespace engine
