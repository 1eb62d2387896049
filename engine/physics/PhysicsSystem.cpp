/*
 * Keeps scene transforms and the Bullet world in agreement and runs the fixed step. A step carries
 * moved transforms and waiting targets into the actors, applies constant forces, steps the world,
 * writes the resulting poses back and then dispatches contacts; queries bring the world up to date
 * first as well. Place and Unplace decide where a collider lives: on the nearest registered body
 * above it, or in a static actor of its own. Transform versions tell what has moved, and
 * _syncedVersion lets a sync return early when nothing has.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// The sign is dropped, so a mirrored (-2, 1, 1) compares equal to (2, 1, 1) and needs no new
// shape.
Vector3 AbsoluteScale(const Transform& transform) {
    Vector3 scale = transform.LossyScale();
    return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
}

}  // namespace

// The tracker is given the world's layer matrix, so _world has to be initialised before _tracker.
PhysicsSystem::PhysicsSystem()
    : _world(std::make_unique<PhysicsWorld>()), _tracker(std::make_unique<ContactTracker>(_world->Layers())) {}

// Defined here, where the types behind the unique_ptr members are complete and can be deleted.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Current() {
    auto* system = Engine::Current().GetSystem<PhysicsSystem>();
    assert(system && "the physics module is not installed");
    return *system;
}

void PhysicsSystem::FixedStep(float step) {
    SyncTransforms(false);
    for (ConstantForce* force : _constantForces) force->Apply();
    _world->Step(step, *_tracker);
    WritePoses();
    // Runs last, so whatever it calls finds the transforms written and none of the lists above
    // being walked.
    _tracker->Dispatch();
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Static colliders that are switched off are not in _statics; they pick up the new matrix when
    // Place refreshes their kept actor.
    _world->Layers().SetIgnore(a, b, ignore);
    // Bullet keeps the pairs it found; every actor re-enters so the matrix applies to all.
    for (Collider* collider : _statics) collider->_ownActor->Refresh();
    for (const BodyEntry& entry : _bodies) entry.actor->Refresh();
}

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Takes in transforms moved since the last step. Move targets stay waiting, as they belong to
    // the next step.
    SyncTransforms(true);
    return _world->Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

void PhysicsSystem::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                  QueryTriggerInteraction triggers, std::vector<Collider*>& found) {
    found.clear();
    SyncTransforms(true);
    btSphereShape sphere(std::fabs(radius));
    _world->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)), layerMask, triggers, found);
}

void PhysicsSystem::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius, uint32_t layerMask,
                                   QueryTriggerInteraction triggers, std::vector<Collider*>& found) {
    Vector3 axis = point1 - point0;
    float length = axis.Magnitude();
    // Too short an axis has no usable direction and would be divided by almost zero below; the
    // capsule is then just a sphere.
    if (length < 1e-6f) {
        OverlapSphere(point0, radius, layerMask, triggers, found);
        return;
    }
    found.clear();
    SyncTransforms(true);
    // Bullet's capsule height runs between the centres of the end spheres: points 2 apart with
    // radius 0.5 give height 2 and an overall length of 3.
    btCapsuleShape capsule(std::fabs(radius), length);  // along Y, turned onto the axis
    btQuaternion turn = shortestArcQuat(btVector3(0, 1, 0), ToBullet(axis / length));
    _world->Overlap(capsule, btTransform(turn, ToBullet((point0 + point1) * 0.5f)), layerMask, triggers, found);
}

void PhysicsSystem::AddBody(Rigidbody& body) {
    if (!body._actor) {
        body._actor = std::make_unique<PhysicsActor>(*_world, body);
        KeepRoomForActors();
    } else {
        body._actor->Teleport(body.GetTransform(), false);  // the transform may have moved while the body was off
    }
    // Set before the colliders are gathered, because NearestBody passes over unregistered bodies
    // and Refresh keeps them out of the world.
    body._registered = true;
    body._listIndex = _bodies.size();
    const Transform& transform = body.GetTransform();
    ++_layoutChanges;
    // UINT64_MAX stands for an epoch not yet checked, so the first BearsPhysics call does the
    // search.
    _bodies.push_back({&body, body._actor.get(), &body.GetSceneObject(), &transform, transform.Version(), {}, false,
                       false, false, false, false, false, UINT64_MAX});
    // Targets left from before the body was switched off must not move it now.
    body._hasTargetPosition = body._hasTargetRotation = false;
    // Colliders below that were static, or carried by a body further up, now move with this one.
    body.GetSceneObject().GetComponentsInChildren(_found);
    // Passes over colliders that are off, already on this body, or nearer to another registered
    // body in between.
    for (Collider* collider : _found)
        if (collider->_actor && collider->AttachedRigidbody() != &body && NearestBody(*collider) == &body) {
            Unplace(*collider);
            Place(*collider);
        }
    // Needed even if no collider was attached above, so that the body's current settings are
    // applied.
    body._actor->Refresh();
    UpdateEntry(body);
}

void PhysicsSystem::RemoveBody(Rigidbody& body) {
    ++_layoutChanges;
    // Cleared first, so that Place below looks past this body and UpdateEntry does not touch a
    // list index that is no longer its own.
    body._registered = false;
    // The last entry fills the gap and learns its new index; for the last entry itself this
    // changes nothing.
    _bodies[body._listIndex] = _bodies.back();
    _bodies[body._listIndex].body->_listIndex = body._listIndex;
    _bodies.pop_back();
    // A copy, because each Unplace removes a collider from the actor's own list.
    _found = body._actor->Colliders();
    for (Collider* collider : _found) Unplace(*collider);
    body._actor->Refresh();  // leaves the world
    // Colliders going off with the body (its object deactivated) are not placed as static ones
    // only to be removed a moment later; their own switching off finds them unplaced.
    for (Collider* collider : _found) {
        // Still active colliders go to a registered body further up or become static.
        if (collider->GetSceneObject().ActiveInHierarchy()) Place(*collider);
        else _tracker->ColliderRemoved(*collider);
    }
}

void PhysicsSystem::AddCollider(Collider& collider) {
    // Given once and kept while the collider goes off and on; zero means none yet.
    if (collider._serial == 0) collider._serial = _nextSerial++;
    // Must be read before Place, since the actor counts its layers from this field as it is
    // refreshed.
    collider._layer = collider.GetSceneObject().Layer();
    Place(collider);
}

void PhysicsSystem::RemoveCollider(Collider& collider) {
    if (collider._ownActor) {
        // A static collider keeps its actor and shape while it is off: switched on again (a
        // tunnel's end triggers after every ride), it only re-enters the world.
        collider._ownActor->LeaveWorld();
        // A null _actor beside a kept _ownActor marks a static collider that is off;
        // ColliderGeometryChanged and Place rely on that.
        collider._actor = nullptr;
        RemoveStatic(collider);
    } else {
        Unplace(collider);
    }
    _tracker->ColliderRemoved(collider);
}

void PhysicsSystem::ColliderGeometryChanged(Collider& collider) {
    // The next Place builds actor and shape anew. The actor goes first because its Bullet object
    // points at the shape.
    if (!collider._actor) {
        // Off, with a kept actor: its shape no longer fits.
        collider._ownActor.reset();
        collider._shape.reset();
        return;
    }
    Unplace(collider);
    Place(collider);
}

void PhysicsSystem::AddConstantForce(ConstantForce& force) { _constantForces.push_back(&force); }

void PhysicsSystem::RemoveConstantForce(ConstantForce& force) { std::erase(_constantForces, &force); }

void PhysicsSystem::CountConstantForce(int change) {
    // A change of -1 becomes the largest size_t, and the unsigned sum wraps round to one less: 5
    // becomes 4.
    _constantForcesMade += static_cast<size_t>(change);
    if (_constantForces.capacity() < _constantForcesMade)
        _constantForces.reserve(std::max(_constantForcesMade, _constantForces.capacity() * 2));
}

// Sums up the body's colliders so that SyncTransforms can often skip walking them. Has to be
// called again when the collider set, a shape's scale or the kinematic setting changes.
void PhysicsSystem::UpdateEntry(Rigidbody& body) {
    if (!body._registered) return;
    BodyEntry& entry = _bodies[body._listIndex];
    entry.dynamic = !body._isKinematic;
    entry.followsColliders = false;
    entry.ownScaleShared = true;
    bool first = true;
    for (const Collider* collider : body._actor->Colliders()) {
        if (collider->Owner() != entry.owner) {
            entry.followsColliders = true;
        } else if (first) {
            entry.ownScale = collider->_shapeScale;
            first = false;
        } else if (collider->_shapeScale != entry.ownScale) {
            // Own shapes built at (1, 1, 1) and (2, 2, 2), for instance, have no common scale to
            // test, so a move of the body then checks each collider.
            entry.ownScaleShared = false;
        }
    }
    if (first) entry.ownScale = AbsoluteScale(*entry.transform);  // none: any scale is theirs
}

void PhysicsSystem::TargetSet(Rigidbody& body) {
    if (!body._registered) return;
    _bodies[body._listIndex].hasTarget = true;
    // Setting a target changes no transform, so without this flag SyncTransforms could return
    // early and leave the target unapplied.
    _targetsWaiting = true;
}

void PhysicsSystem::SyncTransforms(bool forQuery) {
    // Without a layer changed anywhere, only a moved body, or one carrying colliders of other
    // objects, has anything to look at among its colliders.
    const uint64_t layerChanges = SceneObject::LayerChanges();
    const bool layersChanged = layerChanges != _layerChangesSeen;
    // No transform moved since the world last matched them all (the steps of a frame, between
    // which only the world's own dynamic bodies move): nothing to follow.
    const uint64_t latest = Transform::LatestVersion();
    // A query may already have brought _syncedVersion up to date while targets wait, so a step has
    // to check for them too.
    if (!layersChanged && latest == _syncedVersion && (forQuery || !_targetsWaiting)) return;
    _layerChangesSeen = layerChanges;
    _syncedVersion = latest;
    if (!forQuery) _targetsWaiting = false;
    // Rebuilding a collider changes the lists being walked, so it waits for the end.
    _rebuilds.clear();
    for (Collider* collider : _statics) FollowCollider(*collider);
    for (BodyEntry& entry : _bodies) {
        uint64_t version = entry.transform->Version();
        bool moved = version != entry.placementVersion;
        if (moved) {
            entry.placementVersion = version;
            // Queries need the new bounds at once; before a step they are left to the step's own
            // bounds pass.
            entry.actor->Teleport(*entry.transform, forQuery);
            // Colliders on the body's own object move with it: only a new scale concerns them.
            if (!layersChanged && !entry.followsColliders && entry.ownScaleShared &&
                AbsoluteScale(*entry.transform) == entry.ownScale)
                moved = false;
        }
        if (moved || layersChanged || entry.followsColliders) FollowColliders(entry, moved, layersChanged);
        // After the teleport, so that a kinematic body's velocity is measured from the transform's
        // new pose.
        if (!forQuery && entry.hasTarget) ApplyTarget(entry);
    }
    // Place builds each shape at the new scale and records that scale and the transform version,
    // so the next sync finds nothing to rebuild.
    for (const Ref<Collider>& collider : _rebuilds) {
        if (!collider) continue;
        Unplace(*collider);
        Place(*collider);
    }
}

void PhysicsSystem::FollowCollider(Collider& collider) {
    int layer = collider.GetSceneObject().Layer();
    if (layer != collider._layer) {
        collider._layer = layer;
        // The actor's layer masks are unions over its colliders, so one changed layer means
        // recounting them and finding pairs anew.
        collider._actor->Refresh();
    }
    uint64_t version = collider.GetTransform().Version();
    if (version == collider._placementVersion) return;
    collider._placementVersion = version;
    // Scale is built into the shape and needs a new one; a change of position or rotation only
    // moves the existing shape.
    if (AbsoluteScale(collider.GetTransform()) != collider._shapeScale) _rebuilds.emplace_back(&collider);
    else if (collider._ownActor) collider._ownActor->PlaceStatic();
    else collider._actor->UpdateChild(collider);
}

void PhysicsSystem::FollowColliders(const BodyEntry& entry, bool moved, bool layersChanged) {
    PhysicsActor& actor = *entry.actor;
    for (Collider* collider : actor.Colliders()) {
        if (collider->Owner() != entry.owner) {
            FollowCollider(*collider);
            continue;
        }
        // Colliders on the body's own object move with it; only their layer and scale matter.
        if (layersChanged) {
            int layer = entry.owner->Layer();
            if (layer != collider->_layer) {
                collider->_layer = layer;
                // Refresh leaves the actor's collider list as it is, so calling it inside this
                // loop does not disturb the walk.
                actor.Refresh();
            }
        }
        if (moved && AbsoluteScale(*entry.transform) != collider->_shapeScale) _rebuilds.emplace_back(collider);
    }
}

void PhysicsSystem::ApplyTarget(BodyEntry& entry) {
    Rigidbody& body = *entry.body;
    // Position and rotation can be set separately; the one not set keeps the body's own value.
    Vector3 position = body._hasTargetPosition ? body._targetPosition : body.Position();
    Quaternion rotation = body._hasTargetRotation ? body._targetRotation : body.Rotation();
    body._hasTargetPosition = body._hasTargetRotation = entry.hasTarget = false;
    entry.actor->MoveTo(position, rotation);
    // Makes WritePoses copy the pose back for kinematic bodies too, which it otherwise passes
    // over.
    entry.movedThisStep = true;
}

void PhysicsSystem::WritePoses() {
    // The world matches every transform it writes; unless a collider or body rides below one,
    // it still matches them all afterwards.
    bool matching = Transform::LatestVersion() == _syncedVersion;
    for (BodyEntry& entry : _bodies) {
        bool moved = entry.movedThisStep || (entry.dynamic && entry.actor->InWorld());
        entry.movedThisStep = false;
        if (!moved) continue;
        Transform& transform = entry.body->GetTransform();
        const btTransform& pose = entry.actor->BulletBody()->getWorldTransform();
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Records the write as already seen. Otherwise the next sync would take it for a move made
        // by the scene and teleport the body.
        entry.placementVersion = transform.Version();
        // Writing this transform also moves the objects below it, and colliders or bodies there
        // must then be followed in the next sync.
        if (matching && (entry.followsColliders || BearsPhysics(entry))) matching = false;
    }
    // Zero stands for no match and sends the next sync through the lists.
    _syncedVersion = matching ? Transform::LatestVersion() : 0;
}

// The sum changes when either counter goes up: 7 + 3 is 10, and one hierarchy change makes it 11.
uint64_t PhysicsSystem::LayoutEpoch() const { return Transform::HierarchyChanges() + _layoutChanges; }

bool PhysicsSystem::BearsPhysics(BodyEntry& entry) const {
    const uint64_t epoch = LayoutEpoch();
    // The search below the body is repeated only after the hierarchy or the placement of bodies
    // and colliders has changed.
    if (entry.bearsCheckedAt != epoch) {
        entry.bearsPhysics = HoldsPhysicsBelow(*entry.transform);
        entry.bearsCheckedAt = epoch;
    }
    return entry.bearsPhysics;
}

bool PhysicsSystem::HoldsPhysicsBelow(const Transform& transform) {
    // Starts at the children, so components on the object itself do not count, and stops at the
    // first find.
    for (const Transform* child : transform.Children()) {
        const SceneObject& object = child->GetSceneObject();
        if (object.GetComponent<Collider>() || object.GetComponent<Rigidbody>() || HoldsPhysicsBelow(*child))
            return true;
    }
    return false;
}

Rigidbody* PhysicsSystem::NearestBody(const Collider& collider) const {
    // Starts at the collider's own object and climbs. A body that is off is passed over, so its
    // colliders fall to the next registered one above; null means the collider is static.
    for (const SceneObject* at = collider.Owner(); at; at = at->ParentObject())
        for (const auto& component : at->Components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->_registered) return body;
    return nullptr;
}

void PhysicsSystem::Place(Collider& collider) {
    ++_layoutChanges;
    Rigidbody* body = NearestBody(collider);
    const Vector3 scale = AbsoluteScale(collider.GetTransform());
    collider._placementVersion = collider.GetTransform().Version();
    // The kept shape fits only if no body has taken over the collider and the scale is the one it
    // was built for.
    if (!body && collider._ownActor && scale == collider._shapeScale) {
        // Switched off and on again, still static: the kept actor comes back where it now is.
        collider._actor = collider._ownActor.get();
        collider._ownActor->PlaceStatic();
        collider._ownActor->Refresh();
        AddStatic(collider);
        return;
    }
    collider._ownActor.reset();  // a kept actor that no longer fits
    collider._shapeScale = scale;
    // Built before the actor is made or the collider attached, as both take the shape's pointer.
    collider._shape = collider.CreateShape(scale, body != nullptr);
    if (body) {
        body->_actor->Attach(collider);
        UpdateEntry(*body);
    } else {
        collider._ownActor = std::make_unique<PhysicsActor>(*_world, collider);
        collider._actor = collider._ownActor.get();
        KeepRoomForActors();
        AddStatic(collider);
    }
}

void PhysicsSystem::AddStatic(Collider& collider) {
    collider._listIndex = _statics.size();
    _statics.push_back(&collider);
}

void PhysicsSystem::RemoveStatic(Collider& collider) {
    // Of four colliders, removing index 1 moves the one at index 3 into its place.
    _statics[collider._listIndex] = _statics.back();
    _statics[collider._listIndex]->_listIndex = collider._listIndex;
    _statics.pop_back();
}

void PhysicsSystem::KeepRoomForActors() {
    // Neither list needs more entries than there are actors. The new actor is already counted, and
    // growth at least doubles: capacity 8 with 9 actors becomes 16.
    const size_t actors = _world->Actors();
    if (_bodies.capacity() < actors) _bodies.reserve(std::max(actors, _bodies.capacity() * 2));
    if (_statics.capacity() < actors) _statics.reserve(std::max(actors, _statics.capacity() * 2));
}

void PhysicsSystem::Unplace(Collider& collider) {
    ++_layoutChanges;
    // Expects the collider to be listed in _statics. One that is off with a kept actor is not,
    // which is why ColliderGeometryChanged and AddBody test _actor first.
    if (collider._ownActor) {
        collider._ownActor.reset();
        collider._actor = nullptr;
        RemoveStatic(collider);
    } else if (collider._actor) {
        // Read before Detach, which clears the collider's _actor.
        Rigidbody* body = collider._actor->Body();
        collider._actor->Detach(collider);
        UpdateEntry(*body);
    }
    // Freed last, once neither an actor nor a compound points at it.
    collider._shape.reset();
}

}  // namespace engine
