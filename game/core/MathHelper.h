#pragma once
// Angles, circles and nearest-object searches. Angles are in degrees unless an operation says
// radians.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <limits>
#include <span>
#include <vector>

namespace game {

class MathHelper {
public:
    /// Direction from vec1 to vec2 measured from +X, in [-180, 180]; negative when vec2 lies
    /// below vec1.
    static float AngleBetween(const engine::Vector2& vec1, const engine::Vector2& vec2);
    /// AngleBetween on X and Y, with the sign taken from Z instead of Y.
    static float AngleBetween3D(const engine::Vector3& vec1, const engine::Vector3& vec2);
    /// Maps [from1, to1] linearly onto [from2, to2], without clamping.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    /// The unit vector from `from` towards `target`; NaN for two equal points.
    static engine::Vector3 DirectionTo(const engine::Vector3& from, const engine::Vector3& target);
    /// A quarter turn in the X-Y plane, clockwise (left) or counter-clockwise; Z becomes 0.
    static engine::Vector3 PerpendicularVector2D(const engine::Vector3& vector, bool left = true);
    /// Turns `direction` about Z; a positive angle turns +X towards +Y.
    static engine::Vector3 RotateDirectionByAngle(const engine::Vector3& direction, float angle);
    /// The rotation about Z that turns -Y towards `target` as seen from `from`.
    static engine::Quaternion LookAt2D(const engine::Vector3& from, const engine::Vector3& target);

    // Circles: angles in radians, angular velocities in radians per second.
    static float AngleOnCircle(const engine::Vector2& circleCenter, const engine::Vector2& pointOnCircle);
    /// The angle in the X-Z plane.
    static float AngleOnCircle3D(const engine::Vector3& circleCenter, const engine::Vector3& point);
    /// One frame's step along a circle in the X-Y plane; the result's Z is 0.
    static engine::Vector3 MoveInCircle(const engine::Vector3& circleCenter, float radius, float angleOnCircle,
                                        float angularVelocity, bool clockWise = false);
    /// The point at startAngle + angle on the unit circle in the X-Z plane (Y is 0).
    static engine::Vector3 MoveInCircleByAngle3D(const engine::Vector3& circleCenter, float startAngle, float angle);
    /// The point at `angle` on the unit circle in the X-Y plane (Z is 0).
    static engine::Vector3 PointOnCircle(const engine::Vector3& circleCenter, float angle);
    /// The point at `angle` on the unit circle in the X-Z plane (Y is 0).
    static engine::Vector3 PointOnCircle3D(const engine::Vector3& circleCenter, float angle);
    /// The unit vector in the X-Z plane at the vector's own angle plus `angle`.
    static engine::Vector3 RotateByAngle(const engine::Vector3& vector, float angle);

    // Nearest searches scan in order and keep the first of equal candidates.
    /// The transform nearest to referencePoint among those strictly nearer than maxDistance, or
    /// nullptr.
    static engine::Transform* GetClosest(const engine::Vector3& referencePoint, std::span<engine::Transform* const> objects,
                                         float maxDistance = std::numeric_limits<float>::infinity());
    /// The nearest point; all components negative infinity for no points.
    static engine::Vector3 GetClosest(const engine::Vector3& referencePoint, std::span<const engine::Vector3> objects);
    /// The component whose position is nearest to the reference's (which may be one of them),
    /// or nullptr.
    template <typename T>
    static T* GetClosest(const engine::Component& reference, const std::vector<T*>& objects);

    /// The angle in [0, 360).
    static float NormalizeAngle(float eulerAngle);
    /// Clamps `angle` to [min, max] moved by whole turns to the turn `angle` lies in.
    static float ClampAngle(float angle, float min, float max);
    /// The rotation's Z angle rounded to a multiple of anglePrecision (halves up); X and Y are
    /// dropped.
    static engine::Quaternion RoundRotation2D(const engine::Quaternion& rotation, float anglePrecision);
};

template <typename T>
T* MathHelper::GetClosest(const engine::Component& reference, const std::vector<T*>& objects) {
    const engine::Vector3 origin = reference.GetTransform().Position();
    T* closest = nullptr;
    float closestDistance = std::numeric_limits<float>::infinity();
    for (T* candidate : objects) {
        float distance = engine::Vector3::Distance(candidate->GetTransform().Position(), origin);
        if (distance < closestDistance) {
            closest = candidate;
            closestDistance = distance;
        }
    }
    return closest;
}

}  // namespace game
