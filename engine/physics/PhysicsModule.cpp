/*
 * Makes the physics types known to the engine's type registry and hands the engine the
 * PhysicsSystem that drives them.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Has to run before PhysicsSystem::Current is used, which asserts that the engine holds the
// system. Ownership of the system passes to the engine.
void InstallPhysics(Engine& engine) {
    TypeRegistry& types = engine.Types();
    PhysicMaterial::Register(types);
    Collider::Register(types);
    BoxCollider::Register(types);
    SphereCollider::Register(types);
    CapsuleCollider::Register(types);
    MeshCollider::Register(types);
    Rigidbody::Register(types);
    ConstantForce::Register(types);
    engine.AddSystem(std::make_unique<PhysicsSystem>());
}

}  // namespace engine
