#pragma once
// The physics step of the frame. Before each step: bodies and static colliders whose transforms
// were moved directly (or whose layer changed) are brought up to date, kinematic targets are
// set and constant forces applied; then Bullet steps once; then dynamic bodies (and kinematic
// ones that moved) write their poses to their transforms, and the trigger and contact
// callbacks of the step are delivered.
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class ConstantForce;
class ContactTracker;
class PhysicsActor;
class PhysicsWorld;
class Rigidbody;
class SceneObject;
class Transform;
struct RaycastHit;

class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The running engine's physics.
    static PhysicsSystem& Current();

    void FixedStep(float step) override;

    PhysicsWorld& World() { return *_world; }
    void IgnoreLayerCollision(int a, int b, bool ignore);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers);
    /// Overlaps fill `found` (cleared first).
    void OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& found);
    void OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius, uint32_t layerMask,
                        QueryTriggerInteraction triggers, std::vector<Collider*>& found);

    // Called by the physics components as they are switched on and off or changed.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderGeometryChanged(Collider& collider);
    void AddConstantForce(ConstantForce& force);
    void RemoveConstantForce(ConstantForce& force);
    /// A constant force was made (1) or removed (-1): the list of those on keeps room for all.
    void CountConstantForce(int change);

private:
    friend class Rigidbody;

    /// Follows transforms moved and layers changed since the world last looked; before a step,
    /// also sets kinematic targets. Queries ask for bounds to be updated at once; steps leave
    /// that to Bullet.
    void SyncTransforms(bool forQuery);
    void WritePoses();
    Rigidbody* NearestBody(const Collider& collider) const;
    void Place(Collider& collider);
    void Unplace(Collider& collider);
    void AddStatic(Collider& collider);
    void RemoveStatic(Collider& collider);
    /// The body and static lists keep room for every living actor, so switching things on
    /// again never grows them.
    void KeepRoomForActors();

    // What the walk before every step reads of a body, side by side with the others': a crowd
    // standing between its moves is then a short array and its transforms' versions, rather
    // than each body's component, object, actor and colliders.
    struct BodyEntry {
        Rigidbody* body;
        PhysicsActor* actor;  // the body's, so that a moved body's walk skips its component
        const SceneObject* owner;
        const Transform* transform;
        uint64_t placementVersion;  // transform version the world last read or wrote
        // The scale every collider on the body's own object was built with, when they share
        // one (ownScaleShared): a move that keeps it needs no look at those colliders.
        Vector3 ownScale;
        bool ownScaleShared;
        bool dynamic;           // writes its pose back after every step
        bool followsColliders;  // carries colliders on other objects, whose placements it follows
        bool hasTarget;         // MovePosition or MoveRotation waits for the next step
        bool movedThisStep;     // a kinematic target was set: the pose is written back
        // Whether a collider or body hangs below the body's object, as found when the hierarchy
        // and the physics' components stood as at bearsCheckedAt (see LayoutEpoch).
        bool bearsPhysics;
        uint64_t bearsCheckedAt;
    };

    /// Re-reads what the walk keeps of the body: whether it is dynamic, carries colliders of
    /// other objects, and the scale its own colliders were built with.
    void UpdateEntry(Rigidbody& body);
    void TargetSet(Rigidbody& body);
    void FollowCollider(Collider& collider);
    void FollowColliders(const BodyEntry& entry, bool moved, bool layersChanged);
    void ApplyTarget(BodyEntry& entry);
    bool BearsPhysics(BodyEntry& entry) const;
    static bool HoldsPhysicsBelow(const Transform& transform);
    /// Moves on whenever a transform changes parent or a body or collider comes or goes.
    uint64_t LayoutEpoch() const;

    std::unique_ptr<PhysicsWorld> _world;
    std::unique_ptr<ContactTracker> _tracker;
    std::vector<BodyEntry> _bodies;
    uint64_t _layerChangesSeen = 0;  // SceneObject::LayerChanges() at the last walk
    // Transform::LatestVersion() when the world last matched every transform: a walk before it
    // moves on finds nothing (0: not known to match).
    uint64_t _syncedVersion = 0;
    bool _targetsWaiting = false;  // some entry's hasTarget is set
    uint64_t _layoutChanges = 0;   // bodies and colliders placed or removed
    std::vector<Collider*> _statics;  // colliders without a rigid body
    std::vector<Ref<Collider>> _rebuilds;
    std::vector<ConstantForce*> _constantForces;
    size_t _constantForcesMade = 0;
    std::vector<Collider*> _found;  // AddBody's and RemoveBody's kept buffer
    uint64_t _nextSerial = 1;
};

}  // namespace engine
