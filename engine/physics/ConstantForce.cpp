/*
 * Holds two registrations with the physics system: a count from Awake to OnDestroy, and active
 * membership from OnEnable to OnDisable. Apply then turns the three fields into one force and one
 * torque on the body.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void ConstantForce::Register(TypeRegistry& types) {
    types.Component<ConstantForce>("ConstantForce")
        .Field("Force", &ConstantForce::Force)
        .Field("RelativeForce", &ConstantForce::RelativeForce)
        .Field("Torque", &ConstantForce::Torque);
}

// Counted from its creation, so that switching it on later (a soldier's fall) allocates nothing.
void ConstantForce::Awake() {
    _system = &PhysicsSystem::Current();
    _system->CountConstantForce(1);
}

void ConstantForce::OnDestroy() {
    if (_system) _system->CountConstantForce(-1);
}

void ConstantForce::OnEnable() {
    _system = &PhysicsSystem::Current();
    _system->AddConstantForce(*this);
}

void ConstantForce::OnDisable() { _system->RemoveConstantForce(*this); }

void ConstantForce::Apply() {
    // Looked up again whenever the reference is empty, so a body added later is still found.
    if (!_body) _body = GetComponent<Rigidbody>();
    Rigidbody* body = _body.Get();
    if (!body) return;
    body->AddForce(Force + body->Rotation() * RelativeForce);
    body->AddTorque(Torque);
}

}  // namespace engine
