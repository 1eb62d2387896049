#pragma once
// The closest hit of a ray cast.
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    /// The surface normal at the hit, facing the ray's origin.
    Vector3 normal;
    /// From the ray's origin to the hit.
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The collider's rigid body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;

    /// The rigid body's transform, or the collider's when it has none.
    Transform& GetTransform() const;
};

}  // namespace engine
