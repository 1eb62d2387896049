/*
 * Falls back to the collider when rigidbody is null, so collider must be set then.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform& RaycastHit::GetTransform() const {
    return rigidbody ? rigidbody->GetTransform() : collider->GetTransform();
}

}  // namespace engine
