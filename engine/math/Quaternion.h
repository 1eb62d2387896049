#pragma once
// A rotation as a unit quaternion. Euler angles are in degrees and apply Z first, then X, then Y
// (roll, pitch, yaw about the object's forward, right and up). In this left-handed space a
// positive X rotation turns +Y towards +Z, a positive Y rotation turns +Z towards +X and a
// positive Z rotation turns +X towards +Y.
#include "engine/math/Vector3.h"

#include <iosfwd>

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Angles in [0, 360) that Euler turns back into this rotation. When X is at +-90 degrees
    /// Y and Z turn about the same axis; Z is then 0 and Y carries the whole turn.
    Vector3 EulerAngles() const;
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
    /// The rotation that turns +Z onto forward and +Y as close to up as it can. A zero forward
    /// gives the identity; a forward along up still gives a rotation onto forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    /// The shortest rotation turning direction from onto direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    /// a * b applies b first, then a.
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Vector3 operator*(const Vector3& v) const;
    /// Approximate: the rotations are within float noise of each other (q and -q compare
    /// unequal, though they turn vectors the same way).
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }

    static Quaternion Inverse(const Quaternion& q);
    /// This quaternion scaled to unit length; the identity when it has no length.
    Quaternion Normalized() const;
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// The angle in degrees of the smallest rotation between a and b.
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Spherical interpolation along the shortest arc; t is clamped.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation along the shortest arc; faster than Slerp, not uniform
    /// in speed. t is clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Turns from towards to by at most maxDegreesDelta along the shortest arc, landing on to.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    /// The angle in [0, 360) degrees and unit axis of this rotation; (1, 0, 0) for no rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;
};

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine
