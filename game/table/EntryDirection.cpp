#include "game/table/EntryDirection.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float MIN_SPEED = 0.00001f;
constexpr float DEGREES_PER_RADIAN = 180.0f / 3.1415927f;
}  // namespace

bool EntryDirection::IsAccepted(const engine::Rigidbody& ball, const engine::Transform& marker, float acceptedAngle) {
    const engine::Vector3 velocity = ball.Velocity();
    const float speed = velocity.Magnitude();
    const engine::Vector3 direction = speed <= MIN_SPEED ? engine::Vector3::Zero() : velocity / speed;
    const float d = engine::Vector3::Dot(direction, marker.Right());
    if (d > 0) return false;
    // Rounding can take a unit vector's dot product just past 1, where acos has no answer.
    const float angle = std::acos(std::min(-d, 1.0f)) * DEGREES_PER_RADIAN;
    return angle < acceptedAngle * 0.5f;
}

}  // namespace game
