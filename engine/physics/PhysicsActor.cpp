/*
 * Keeps one Bullet collision object in step with the colliders and settings it stands for. Attach
 * and Detach edit the compound shape and the collider list together, then call Refresh, which
 * takes the object out of the world, recounts layers, chooses the shape, applies the body's
 * settings and adds the object again. Pose changes go through Teleport, MoveTo, UpdateChild and
 * PlaceStatic. List position, compound child index and a collider's _childIndex must agree,
 * because hits and inertia are looked up by that index.
 */
#include "engine/physics/PhysicsActor.h"

#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

btTransform ObjectPose(const Transform& transform) { return ToBullet(transform.Position(), transform.Rotation()); }

// The shape's pose in the world: the object's, moved to the (scaled) centre.
btTransform ColliderPose(const Collider& collider, Vector3 center) {
    const Transform& transform = collider.GetTransform();
    Quaternion rotation = transform.Rotation();
    // Scaled before turning, since the centre is in the object's own axes: (0, 1, 0) at scale 2,
    // turned 180 degrees about X, gives (0, -2, 0).
    Vector3 offset = rotation * Vector3::Scale(center, transform.LossyScale());
    return ToBullet(transform.Position() + offset, rotation);
}

// Inertia of the solid children, each weighing its share of the mass by bounding volume.
float BoundingVolume(const btCompoundShape& compound, const Collider& collider, int index) {
    const btCollisionShape* shape = compound.getChildShape(index);
    // Zero makes CompoundInertia pass the child over, so triggers add neither mass nor inertia.
    if (collider.IsTrigger() || shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) return 0;
    btVector3 low, high;
    shape->getAabb(btTransform::getIdentity(), low, high);
    btVector3 extent = high - low;
    // The floor keeps a flat shape, say 2 x 0 x 3, from being skipped as weightless.
    return std::max(extent.x() * extent.y() * extent.z(), 1e-9f);
}

btVector3 CompoundInertia(const btCompoundShape& compound, const std::vector<Collider*>& colliders, float mass) {
    float total = 0;
    for (size_t i = 0; i < colliders.size(); ++i) total += BoundingVolume(compound, *colliders[i], static_cast<int>(i));
    // No solid child: a ball's 2/5 m r^2 with r = 0.5 is 0.1 m. Zero inertia would keep Bullet
    // from turning the body.
    if (total <= 0) return btVector3(1, 1, 1) * (mass * 0.1f);  // a ball of diameter 1
    btVector3 inertia(0, 0, 0);
    for (size_t i = 0; i < colliders.size(); ++i) {
        float volume = BoundingVolume(compound, *colliders[i], static_cast<int>(i));
        if (volume == 0) continue;
        // Mass 8 over volumes 1 and 3 gives shares of 2 and 6.
        float share = mass * volume / total;
        btVector3 local;
        compound.getChildShape(static_cast<int>(i))->calculateLocalInertia(share, local);
        const btTransform& placement = compound.getChildTransform(static_cast<int>(i));
        const btMatrix3x3& basis = placement.getBasis();
        const btVector3& d = placement.getOrigin();
        for (int axis = 0; axis < 3; ++axis) {
            float turned = 0;
            // Diagonal of R * diag(local) * R^T: a quarter turn about Z swaps the x and y values.
            // Off-diagonal products are dropped.
            for (int k = 0; k < 3; ++k) turned += basis[axis][k] * basis[axis][k] * local[k];
            // Parallel axis term: a share of 2 at d = (3, 0, 0) adds 0 about X and 18 about Y and
            // Z.
            inertia[axis] += turned + share * (d.length2() - d[axis] * d[axis]);
        }
    }
    return inertia;
}

}  // namespace

PhysicsActor::PhysicsActor(PhysicsWorld& world, Collider& collider) : _world(world) {
    _colliders.push_back(&collider);
    _object = std::make_unique<btCollisionObject>();
    // Bullet keeps a bare pointer to a shape the collider owns, so the actor has to go before the
    // shape does.
    _object->setCollisionShape(collider._shape.get());
    _object->setWorldTransform(ColliderPose(collider, collider.ShapeCenter()));
    _object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    _object->setUserPointer(this);
    _world.CountActor(1);
    Refresh();
}

PhysicsActor::PhysicsActor(PhysicsWorld& world, Rigidbody& body) : _world(world), _body(&body) {
    _compound = std::make_unique<btCompoundShape>(false, 0);
    // Mass 1 lasts until the first Refresh applies the real settings. Without a motion state,
    // poses are read and written on the Bullet body itself.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, _compound.get());
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setCenterOfMassTransform(ObjectPose(body.GetTransform()));
    rigid->setUserPointer(this);
    _object = std::move(rigid);
    _motion = body.IsKinematic() ? ActorMotion::Kinematic : ActorMotion::Dynamic;
    _world.CountActor(1);
}

PhysicsActor::~PhysicsActor() {
    LeaveWorld();
    _world.CountActor(-1);
}

void PhysicsActor::LeaveWorld() {
    if (!_inWorld) return;
    _world.Remove(*_object, _body != nullptr);
    _inWorld = false;
}

PhysicsActor* PhysicsActor::Of(const btCollisionObject* object) {
    return object ? static_cast<PhysicsActor*>(object->getUserPointer()) : nullptr;
}

btVector3 PhysicsActor::VelocityAt(const btCollisionObject* object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(object);
    // Linear velocity plus spin times the arm from the centre of mass: 2 rad/s about Y at 3 units
    // along X adds (0, 0, -6).
    return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

btCollisionObject& PhysicsActor::Object() const { return *_object; }

btRigidBody* PhysicsActor::BulletBody() const { return _body ? static_cast<btRigidBody*>(_object.get()) : nullptr; }

Collider* PhysicsActor::ColliderAt(int index) const {
    // With a direct shape there is no compound for the index to refer to, so the one collider is
    // the answer.
    if (!_body || _direct) return _colliders.empty() ? nullptr : _colliders.front();
    return index >= 0 && static_cast<size_t>(index) < _colliders.size() ? _colliders[static_cast<size_t>(index)] : nullptr;
}

bool PhysicsActor::Meet(const PhysicsActor& a, const PhysicsActor& b) {
    if (a._motion == ActorMotion::Static && b._motion == ActorMotion::Static) return false;
    if ((a._layers & b._meetingLayers) == 0) return false;
    if (a._motion == ActorMotion::Dynamic || b._motion == ActorMotion::Dynamic) return true;
    // Only kinematic against kinematic or static gets this far.
    return a._hasTrigger || b._hasTrigger;
}

void PhysicsActor::Attach(Collider& collider) {
    // The count before adding is the index the new child receives.
    collider._childIndex = _compound->getNumChildShapes();
    _compound->addChildShape(ChildPlacement(collider), collider._shape.get());
    _colliders.push_back(&collider);
    collider._actor = this;
    Refresh();
}

void PhysicsActor::Detach(Collider& collider) {
    auto index = static_cast<size_t>(collider._childIndex);
    // Bullet moves the last child into the freed place; the list follows it.
    _compound->removeChildShapeByIndex(collider._childIndex);
    // Detaching A from A, B, C leaves C, B, with C's index now 0.
    _colliders[index] = _colliders.back();
    _colliders[index]->_childIndex = static_cast<int>(index);
    _colliders.pop_back();
    collider._actor = nullptr;
    // Set after the swap: when the last child is detached, the swap writes its old index back into
    // it.
    collider._childIndex = -1;
    Refresh();
}

void PhysicsActor::Unsettle() {
    // The saved basis and step stay, since RestsAsLastSaved still compares against them.
    _boundsCurrent = _unmovedSinceSave = false;
    if (_parked) _world.Wake(*this);
    if (_inWorld && _body) _world.AwaitSave(*this);
}

void PhysicsActor::UpdateChild(Collider& collider) {
    Unsettle();
    _compound->updateChildTransform(collider._childIndex, ChildPlacement(collider), true);
    // A lone collider moved onto or off the body's origin changes which shape the object uses, and
    // that takes a full re-entry.
    if (WantsDirectShape() != _direct) Refresh();
    else if (_inWorld) _world.UpdateBounds(*_object);
}

void PhysicsActor::PlaceStatic() {
    Collider& collider = *_colliders.front();
    _object->setWorldTransform(ColliderPose(collider, collider.ShapeCenter()));
    if (_inWorld) _world.UpdateBounds(*_object);
}

void PhysicsActor::Teleport(const Transform& transform, bool updateBounds) {
    Unsettle();
    btTransform pose = ObjectPose(transform);
    btRigidBody& body = *BulletBody();
    // On a kinematic body setCenterOfMassTransform would keep the old pose for interpolation and
    // so turn the jump into velocity.
    if (_motion == ActorMotion::Dynamic) {
        body.setCenterOfMassTransform(pose);
    } else {
        // Starting from the new pose too, Bullet sees no motion: a jump is not a move.
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
    }
    if (updateBounds && _inWorld) _world.UpdateBounds(*_object);
}

void PhysicsActor::MoveTo(const Vector3& position, const Quaternion& rotation) {
    Unsettle();
    // A kinematic target 0.1 units away with a step of 0.02 yields a speed of 5.
    btTransform target = ToBullet(position, rotation);
    // A kinematic body keeps the pose of the last step as its starting point, so Bullet gives
    // it the velocity of the move.
    if (_motion == ActorMotion::Kinematic) BulletBody()->setWorldTransform(target);
    else BulletBody()->setCenterOfMassTransform(target);
}

void PhysicsActor::Refresh() {
    _boundsCurrent = _savedAtRest = _unmovedSinceSave = false;
    LeaveWorld();
    Recount();
    if (_body) {
        _direct = WantsDirectShape();
        _object->setCollisionShape(_direct ? _colliders.front()->_shape.get() : _compound.get());
        // Must precede Add, which is given the _motion set here.
        ApplyBodySettings();
        // RemoveBody relies on this: with _registered cleared, a Refresh takes the body out and
        // leaves it out.
        if (!_body->_registered || _colliders.empty()) return;
    }
    _world.Add(*_object, _motion);
    _inWorld = true;
    if (_body) _world.AwaitSave(*this);
}

void PhysicsActor::Recount() {
    _layers = 0;
    _hasTrigger = _hasSolid = false;
    for (const Collider* collider : _colliders) {
        _layers |= LayerMatrix::Bit(collider->_layer);
        (collider->IsTrigger() ? _hasTrigger : _hasSolid) = true;
    }
    // The matrix is read only here, so a change to it reaches an actor at its next Refresh.
    _meetingLayers = _world.Layers().MeetingMask(_layers);
}

void PhysicsActor::ApplyBodySettings() {
    btRigidBody& body = *BulletBody();
    const Rigidbody& settings = *_body;
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (settings._isKinematic) {
        _motion = ActorMotion::Kinematic;
        // Zero mass makes Bullet set the static flag, so the flags gathered above are written
        // after this call.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setInterpolationWorldTransform(body.getWorldTransform());
    } else {
        _motion = ActorMotion::Dynamic;
        // A mass of zero would make Bullet treat a dynamic body as static.
        float mass = std::max(settings._mass, 1e-4f);
        body.setMassProps(mass, CompoundInertia(*_compound, _colliders, mass));
        body.setCollisionFlags(flags);
    }
    body.updateInertiaTensor();  // the solver reads the world-space tensor: a kinematic one must be zero
    // Bullet scales velocity by (1 - damping)^step, so this gives exp(-drag * step): drag 2 over
    // half a second leaves about 37 percent.
    body.setDamping(1.0f - std::exp(-std::max(settings._drag, 0.0f)),
                    1.0f - std::exp(-std::max(settings._angularDrag, 0.0f)));
    if (settings._useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBullet(_world.Gravity()));
    } else {
        // Without this flag Bullet's addRigidBody would give a dynamic body the world's gravity
        // again.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

bool PhysicsActor::WantsDirectShape() const {
    if (_colliders.size() != 1) return false;
    const btTransform& placement = _compound->getChildTransform(0);
    // Within a millionth of a unit and roughly 0.05 degrees. The absolute value is needed because
    // q and -q are the same rotation.
    return placement.getOrigin().length2() < 1e-12f && std::fabs(placement.getRotation().w()) > 1.0f - 1e-7f;
}

btTransform PhysicsActor::ChildPlacement(const Collider& collider) const {
    // Both poses come from transforms, not from Bullet: a body at (5, 0, 0), unturned, with a
    // collider at (5, 2, 0) gives (0, 2, 0).
    return ObjectPose(_body->GetTransform()).inverse() * ColliderPose(collider, collider.ShapeCenter());
}

}  // namespace engine
