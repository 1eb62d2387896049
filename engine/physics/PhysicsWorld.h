#pragma once
// The Bullet world and its settings (gravity, the layer matrix), stepped by our own fixed step,
// with the pair rules of PhysicsActor, material combining per collider, and the queries.
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/QueryTriggerInteraction.h"

#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btOverlapFilterCallback;
class btTransform;

namespace engine {

class Collider;
class ContactTracker;
struct RaycastHit;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity);
    LayerMatrix& Layers() { return _layers; }
    const LayerMatrix& Layers() const { return _layers; }

    void Add(btCollisionObject& object, ActorMotion motion);
    void Remove(btCollisionObject& object, bool isBody);
    void UpdateBounds(btCollisionObject& object);
    /// An actor was made (1) or destroyed (-1). The world's lists of objects keep room for every
    /// living actor, so an object entering the world again never grows them.
    void CountActor(int change);
    size_t Actors() const { return _actors; }
    /// The body moved, turned or entered the world: the next step derives its velocity again
    /// (and the step after, which finds it standing). Bodies not listed are not visited for it.
    void AwaitSave(PhysicsActor& actor);
    /// The parked (standing) body moved or changed: steps visit it again.
    void Wake(const PhysicsActor& actor);

    /// One step of `step` seconds; the tracker reads the contacts Bullet found before they are
    /// resolved.
    void Step(float step, ContactTracker& tracker);

    /// The closest hit along the ray within maxDistance (direction need not be unit length).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                 QueryTriggerInteraction triggers, RaycastHit& hit);
    /// The colliders overlapping the shape at the pose, each once, in first-enabled order.
    void Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t layerMask,
                 QueryTriggerInteraction triggers, std::vector<Collider*>& found);

private:
    class SteppedWorld;

    std::unique_ptr<btCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<SteppedWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    LayerMatrix _layers;
    Vector3 _gravity = Physics::DefaultGravity;
    size_t _actors = 0;
};

}  // namespace engine
