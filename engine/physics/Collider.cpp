/*
 * Links a collider to the physics system: enabling adds it, disabling removes it, and changes in
 * between are passed on while it has an actor.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/reflect/TypeRegistry.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace engine {

// Defined here because the unique_ptr members need the complete actor and shape types, which the
// header only declares.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Register(TypeRegistry& types) {
    types.Component<Collider>("Collider")
        .Field("IsTrigger", &Collider::_isTrigger)
        .Field("Material", &Collider::_material);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    if (_actor) _actor->Refresh();
}

Rigidbody* Collider::AttachedRigidbody() const { return _actor ? _actor->Body() : nullptr; }

void Collider::OnEnable() {
    _system = &PhysicsSystem::Current();
    _system->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_actor) _system->RemoveCollider(*this);
}

void Collider::GeometryChanged() {
    // Before the first OnEnable there is no actor and _system is null, so this test also guards
    // the call.
    if (_actor || _ownActor) _system->ColliderGeometryChanged(*this);
}

}  // namespace engine
