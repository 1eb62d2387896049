/*
 * Looks up the other side's object and transform through the stored pointers, which must still be
 * alive when called.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

SceneObject& Collision::GetSceneObject() const { return collider->GetSceneObject(); }

Transform& Collision::GetTransform() const {
    return rigidbody ? rigidbody->GetTransform() : collider->GetTransform();
}

}  // namespace engine
