#pragma once
// What a contact callback receives: the other collider and its rigid body, how fast the two met
// and where they touch. Valid only during the callback.
#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The rigid body the other collider belongs to, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// This side's velocity minus the other side's, at the contact, just before the step that
    /// resolved the contact (so a ball striking a wall reports its approach speed).
    Vector3 relativeVelocity;
    /// Points of this step; empty on exit.
    std::vector<ContactPoint> contacts;

    /// The other collider's scene object.
    SceneObject& GetSceneObject() const;
    /// The other rigid body's transform, or the other collider's when it has no rigid body.
    Transform& GetTransform() const;
};

}  // namespace engine
