#pragma once
// The Bullet side of one thing in the physics world: a static collider's own collision object,
// or a rigid body with a compound shape holding every collider attached to it (a body whose one
// collider sits at its origin uses that collider's shape directly, which Bullet pairs faster).
// Bullet objects point back here through their user pointer, which is how contacts and query
// hits find the colliders they touch.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <LinearMath/btMatrix3x3.h>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCompoundShape;
class btRigidBody;
class btTransform;
class btVector3;

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

enum class ActorMotion { Static, Kinematic, Dynamic };

class alignas(64) PhysicsActor {
public:
    /// A static collider's actor; it enters the world at once.
    PhysicsActor(PhysicsWorld& world, Collider& collider);
    /// A rigid body's actor; it enters the world with its first collider while the body is on.
    PhysicsActor(PhysicsWorld& world, Rigidbody& body);
    ~PhysicsActor();
    PhysicsActor(const PhysicsActor&) = delete;
    PhysicsActor& operator=(const PhysicsActor&) = delete;

    /// The actor of a Bullet object, or null for objects that are not ours.
    static PhysicsActor* Of(const btCollisionObject* object);

    ActorMotion Motion() const { return _motion; }
    Rigidbody* Body() const { return _body; }
    btCollisionObject& Object() const;
    /// Null for a static collider.
    btRigidBody* BulletBody() const;
    bool InWorld() const { return _inWorld; }
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    /// The collider behind a Bullet shape index: a rigid body's compound child, or the static
    /// collider whatever the index (a triangle mesh reports its triangles there).
    Collider* ColliderAt(int index) const;

    /// Layers of the colliders, and the layers that meet at least one of them.
    uint32_t Layers() const { return _layers; }
    uint32_t MeetingLayers() const { return _meetingLayers; }
    bool HasTrigger() const { return _hasTrigger; }
    bool HasSolid() const { return _hasSolid; }
    /// The velocity of a Bullet object's material at a world point (zero for static ones).
    static btVector3 VelocityAt(const btCollisionObject* object, const btVector3& point);
    /// Whether Bullet should look for contacts between the two at all: not two static ones, a
    /// kinematic one only with a dynamic one or when a trigger is involved, and only if some of
    /// their layers meet.
    static bool Meet(const PhysicsActor& a, const PhysicsActor& b);

    /// Rigid bodies: carry the collider (its shape is built) or stop carrying it.
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    /// Rigid bodies: re-reads where an attached collider sits relative to the body.
    void UpdateChild(Collider& collider);
    /// Static colliders: re-reads the collider's placement from its transform.
    void PlaceStatic();
    /// Rigid bodies: puts the body at its transform's pose at once (no velocity for a
    /// kinematic body; a dynamic one keeps its own).
    void Teleport(const Transform& transform, bool updateBounds);
    /// Rigid bodies: the pose the body takes for the next step. Kinematic bodies move there
    /// with the velocity that motion implies; dynamic ones are put there.
    void MoveTo(const Vector3& position, const Quaternion& rotation);

    /// Re-reads the rigid body's settings and the colliders' kinds and layers, and re-enters
    /// the world so that Bullet forgets the actor's pairs and finds them anew.
    void Refresh();
    /// Static colliders switched off: the object leaves the world but is kept, with its shape,
    /// for switching on again (Refresh brings it back).
    void LeaveWorld();

    /// Kinematic bodies stand still for most steps (soldiers move once a frame). What Bullet last
    /// derived from such a pose is kept so that a step can reuse it, with the same result:
    /// whether Bullet's bounds were computed for the present pose and shape,
    bool BoundsCurrent() const { return _boundsCurrent; }
    void BoundsComputed() { _boundsCurrent = true; }
    /// and whether deriving the velocity of standing still at `basis` over `step` would only
    /// repeat the last derivation (which also found the body standing still there).
    bool RestsAsLastSaved(const btMatrix3x3& basis, float step) const {
        return _savedAtRest && _savedStep == step && _savedBasis == basis;
    }
    void KinematicStateSaved(bool atRest, const btMatrix3x3& basis, float step) {
        _savedAtRest = atRest;
        _savedBasis = basis;
        _savedStep = step;
        _unmovedSinceSave = true;
    }
    /// RestsAsLastSaved without comparing poses: nothing has moved or turned the body since a
    /// derivation that found it standing still, for the same step.
    bool StillSinceSaved(float step) const { return _unmovedSinceSave && _savedAtRest && _savedStep == step; }
    /// Whether the world lists the body among those whose velocity the next step derives again
    /// (the world keeps the list, so that a step passes over standing bodies without touching them).
    bool AwaitingSave() const { return _awaitingSave; }
    void SetAwaitingSave(bool awaiting) { _awaitingSave = awaiting; }
    /// Whether the world took the standing body's proxy out of the broadphase's stage lists, to
    /// leave it out of the steps' bounds pass until a move, turn or change wakes it.
    bool Parked() const { return _parked; }
    void SetParked(bool parked) { _parked = parked; }

private:
    void Recount();
    // Forgets what Bullet derived from the last pose: the body moved, turned or was placed.
    void Unsettle();
    void ApplyBodySettings();
    bool WantsDirectShape() const;
    btTransform ChildPlacement(const Collider& collider) const;

    // What the steps read of a crowd's actors (bounds, velocity saves, moves, pair rules) comes
    // first, in the actor's first cache line.
    PhysicsWorld& _world;
    Rigidbody* _body = nullptr;
    std::unique_ptr<btCollisionObject> _object;  // a btRigidBody for rigid bodies
    ActorMotion _motion = ActorMotion::Static;
    float _savedStep = 0;
    uint32_t _layers = 0;
    uint32_t _meetingLayers = 0;
    bool _hasTrigger = false;
    bool _hasSolid = false;
    bool _inWorld = false;
    bool _direct = false;  // the body's shape is its one collider's own
    bool _boundsCurrent = false;
    bool _savedAtRest = false;
    bool _unmovedSinceSave = false;  // cleared by every move, turn, teleport and refresh
    bool _awaitingSave = false;
    bool _parked = false;
    btMatrix3x3 _savedBasis;
    std::unique_ptr<btCompoundShape> _compound;
    std::vector<Collider*> _colliders;  // in compound child order
};

}  // namespace engine
