/*
 * Keeps a body's settings and passes them, with velocities and forces, to the Bullet body owned by
 * its actor. Setters store the value first and refresh the actor only if one exists, so settings
 * made earlier are kept in the fields. Enabling hands the component to the current physics system,
 * whose pointer later calls reuse. Forces need a dynamic body that is in the world, while
 * velocities need only an actor. Move targets are stored here and announced to the system.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Register(TypeRegistry& types) {
    types.Component<Rigidbody>("Rigidbody")
        .Field("Mass", &Rigidbody::_mass)
        .Field("Drag", &Rigidbody::_drag)
        .Field("AngularDrag", &Rigidbody::_angularDrag)
        .Field("UseGravity", &Rigidbody::_useGravity)
        .Field("IsKinematic", &Rigidbody::_isKinematic);
}

void Rigidbody::OnEnable() {
    _system = &PhysicsSystem::Current();
    _system->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_registered) _system->RemoveBody(*this);
}

bool Rigidbody::InWorld() const { return _actor && _actor->InWorld(); }

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    if (_actor) _actor->Refresh();
}

void Rigidbody::SetDrag(float drag) {
    _drag = drag;
    if (_actor) _actor->Refresh();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = angularDrag;
    if (_actor) _actor->Refresh();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (_actor) _actor->Refresh();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // Setting the same value again returns here, so a moving body keeps its velocity.
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    if (!_actor) return;
    btRigidBody& body = *_actor->BulletBody();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Runs after the flag has changed and the velocities are cleared, so the actor refreshes from
    // the new state; the system's entry is updated last.
    _actor->Refresh();
    _system->UpdateEntry(*this);
}

Vector3 Rigidbody::Velocity() const {
    return _actor ? FromBullet(_actor->BulletBody()->getLinearVelocity()) : Vector3::Zero();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (_actor && !_isKinematic) _actor->BulletBody()->setLinearVelocity(ToBullet(velocity));
}

Vector3 Rigidbody::AngularVelocity() const {
    return _actor ? FromBullet(_actor->BulletBody()->getAngularVelocity()) : Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (_actor && !_isKinematic) _actor->BulletBody()->setAngularVelocity(ToBullet(angularVelocity));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!InWorld() || _isKinematic) return;
    btRigidBody& body = *_actor->BulletBody();
    btVector3 value = ToBullet(force);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(value); break;
        // Bullet multiplies forces by the inverse mass, so dividing by it first cancels the mass:
        // with mass 2 and a requested 3, the force is 3 / 0.5 = 6, which accelerates the body by
        // 3.
        case ForceMode::Acceleration: body.applyCentralForce(value / body.getInvMass()); break;
        case ForceMode::Impulse: body.applyCentralImpulse(value); break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + value); break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!InWorld() || _isKinematic) return;
    btRigidBody& body = *_actor->BulletBody();
    btVector3 value = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(value); break;
        // Inverting the inverse tensor gives the world-space inertia, which turns the wanted
        // angular acceleration into the torque producing it, whatever the body's shape or mass.
        case ForceMode::Acceleration: body.applyTorque(body.getInvInertiaTensorWorld().inverse() * value); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(value); break;
        case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + value); break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!InWorld() || _isKinematic) return;
    Vector3 at = Position();
    float distance = Vector3::Distance(at, position);
    if (radius > 0 && distance > radius) return;
    // With radius 4 and distance 1 the factor is 0.75, so a force of 100 pushes with 75; at
    // distance 4 it reaches 0.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered centre; the falloff above keeps the real one. A blast at
    // the origin with modifier 1 pushes a body at (1, 0, 0) along (1, 1, 0), normalized.
    Vector3 direction = (at - (position - Vector3(0, upwardsModifier, 0))).Normalized();
    // A body exactly at the lowered centre has no direction away from it, and a zero vector would
    // cancel the push, so it goes straight up.
    if (direction == Vector3::Zero()) direction = Vector3::Up();
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // Before the first enable _system is null and the target is only stored; a later call
    // overwrites it.
    _targetPosition = position;
    _hasTargetPosition = true;
    if (_system) _system->TargetSet(*this);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    _targetRotation = rotation.Normalized();
    _hasTargetRotation = true;
    if (_system) _system->TargetSet(*this);
}

Vector3 Rigidbody::Position() const {
    return InWorld() ? FromBullet(_actor->BulletBody()->getWorldTransform().getOrigin()) : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return InWorld() ? FromBullet(_actor->BulletBody()->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

}  // namespace engine
