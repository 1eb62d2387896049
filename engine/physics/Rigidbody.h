#pragma once
// Puts its object (and the colliders on it and below it) under physics. A dynamic body moves by
// gravity, forces and contacts and its transform follows it after every step; a kinematic body
// moves only as told: MovePosition/MoveRotation reach their target at the next step with the
// velocity that motion implies (a swinging flipper strikes with its real surface speed), and a
// transform moved directly takes the body along at once, without velocity.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace engine {

class PhysicsActor;
class PhysicsSystem;
class TypeRegistry;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    /// Linear drag: the velocity decays as exp(-Drag * t).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    /// The same for the angular velocity.
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    /// Switching keeps the pose; the body starts from rest either way.
    void SetIsKinematic(bool isKinematic);

    /// World velocity of the body's origin. A kinematic body reports the velocity of its last
    /// move; setting a kinematic body's velocity does nothing.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// Radians per second about the world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    /// Pushes the body's origin (no turning). Kinematic or disabled bodies ignore forces.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A push away from `position`, of `force` at the centre falling off linearly to nothing at
    /// `radius` (the distance is measured from the centre to the body's position; a radius of 0
    /// reaches everywhere at full strength). The direction is taken from a centre lowered by
    /// `upwardsModifier` along -Y, so a positive modifier also lifts. Kinematic bodies are not
    /// affected.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// Kinematic bodies reach the target at the next step, moving through the space between;
    /// a dynamic body is put there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    /// The body's pose as the physics world has it (its transform's while disabled).
    Vector3 Position() const;
    Quaternion Rotation() const;

    static void Register(TypeRegistry& types);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend class PhysicsActor;

    bool InWorld() const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;

    // Run-time state kept by the physics system.
    PhysicsSystem* _system = nullptr;
    std::unique_ptr<PhysicsActor> _actor;
    bool _registered = false;
    bool _hasTargetPosition = false;
    bool _hasTargetRotation = false;
    Vector3 _targetPosition;
    Quaternion _targetRotation;
    size_t _listIndex = 0;
};

}  // namespace engine
