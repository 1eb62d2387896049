#pragma once
// The base of every collider: a shape on its scene object, scaled by the transform's lossy
// scale. A collider belongs to the nearest enabled Rigidbody on its object or above it; without
// one it is static, and follows its transform when that is moved directly. A trigger reports
// overlaps (OnTriggerEnter/Stay/Exit) and never pushes anything; a solid collider stops bodies
// and reports contacts (OnCollisionEnter/Stay/Exit). Callbacks go to every component of the
// collider's object and of its rigid body's object.
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsActor;
class PhysicsSystem;
class Rigidbody;
class TypeRegistry;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    /// Switching ends the collider's current overlaps or contacts (their exits follow at the
    /// next step) and starts the other kind.
    void SetIsTrigger(bool isTrigger);
    const PhysicMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicMaterial& material) { _material = material; }
    /// The rigid body this collider moves with, or null while it is static or disabled.
    Rigidbody* AttachedRigidbody() const;

    static void Register(TypeRegistry& types);

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Subclasses call this when a field that shapes the collider changed at run time.
    void GeometryChanged();

private:
    friend class ContactTracker;
    friend class PhysicsActor;
    friend class PhysicsSystem;
    friend class PhysicsWorld;

    /// The shape in the collider's own frame with `scale` (absolute lossy scale) applied.
    /// `onBody`: the shape will move with a rigid body (triangle meshes cannot).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onBody) = 0;
    /// Where the shape sits in the object's local frame, before scaling.
    virtual Vector3 ShapeCenter() const { return {}; }

    bool _isTrigger = false;
    PhysicMaterial _material;

    // Run-time state kept by the physics system.
    PhysicsSystem* _system = nullptr;
    PhysicsActor* _actor = nullptr;            // the Bullet object carrying the shape
    std::unique_ptr<PhysicsActor> _ownActor;   // that object, while the collider is static
    std::unique_ptr<btCollisionShape> _shape;
    Vector3 _shapeScale;                       // the scale the shape was built with
    int _childIndex = -1;                      // place in the rigid body's compound shape
    int _layer = 0;                            // the object's layer as the world knows it
    uint64_t _placementVersion = 0;            // transform version the world last read
    uint64_t _serial = 0;                      // order of first enabling: the query order
    size_t _listIndex = 0;                     // place in the system's static list
};

}  // namespace engine
