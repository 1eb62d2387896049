#pragma once
// Pushes its object's rigid body every physics step: Force in world axes, RelativeForce in the
// body's own axes, Torque about the world axes (all as continuous forces).
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;
class TypeRegistry;

class ConstantForce : public Component {
public:
    Vector3 Force;
    Vector3 RelativeForce;
    Vector3 Torque;

    static void Register(TypeRegistry& types);

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Called by the physics system before each step.
    void Apply();

private:
    PhysicsSystem* _system = nullptr;
    Ref<Rigidbody> _body;
};

}  // namespace engine
