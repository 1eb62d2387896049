#pragma once
// Turns what Bullet finds in each step into callbacks. Right after the narrow phase it reads
// every contact point, keeps those Bullet must resolve (solid against solid, a dynamic body
// involved, layers meeting) and drops the rest, noting trigger overlaps (a point at distance
// <= 0). After the step it pairs colliders, compares with the previous step and calls enter,
// stay and exit on every component of both sides: first for triggers, then for contacts.
//
// Callbacks may destroy objects or switch colliders off: events are delivered from this
// tracker's own buffers, every collider is checked alive before use, and a collider that leaves
// the world ends its pairs at once, with one exit each for pairs whose enter was delivered.
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

class btDispatcher;
class btManifoldPoint;

namespace engine {

class Collider;
class Component;
class LayerMatrix;
class PhysicsActor;
class Rigidbody;
class SceneObject;

class ContactTracker {
public:
    explicit ContactTracker(const LayerMatrix& layers);

    /// Called inside the step, before the solver.
    void Harvest(btDispatcher& dispatcher);
    /// Called after the step: pairs up the harvest and delivers the callbacks.
    void Dispatch();
    /// The collider left the world (switched off, deactivated, destroyed).
    void ColliderRemoved(const Collider& collider);

private:
    enum class Kind : uint8_t { Trigger, Contact };
    enum class Phase : uint8_t { Enter, Stay, Exit };

    struct Point {
        uint64_t low = 0, high = 0;  // serials of the two colliders, a's first
        Kind kind = Kind::Trigger;
        int order = 0;               // harvest order, for a deterministic sort
        Collider* a = nullptr;
        Collider* b = nullptr;
        Vector3 position;
        Vector3 normal;              // from b towards a
        float separation = 0;
        Vector3 relativeVelocity;    // a's minus b's
    };

    struct Pair {
        uint64_t low = 0, high = 0;
        Kind kind = Kind::Trigger;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        Vector3 relativeVelocity;
        int firstPoint = 0, pointCount = 0;  // this step's points (contacts only)
        bool announced = false;              // its enter was delivered
        bool alive = true;
    };

    template <typename A, typename B> static bool Before(const A& a, const B& b);
    template <typename A, typename B> static bool SameKey(const A& a, const B& b);
    void Record(Kind kind, Collider& first, Collider& second, const PhysicsActor& firstActor,
                const PhysicsActor& secondActor, const btManifoldPoint& contact);
    void Collect();
    void DeliverPair(const Pair& pair, Phase phase);
    void DeliverSide(Collider& self, Rigidbody* selfBody, Collider& other, Rigidbody* otherBody, const Pair& pair,
                     Phase phase, bool flipped);
    void DeliverTo(SceneObject* object, Collider& other, Kind kind, Phase phase);
    void DrainPendingExits();

    const LayerMatrix& _layers;
    std::vector<Point> _points;
    std::vector<Pair> _pairs;         // current pairs, sorted by key
    std::vector<Pair> _previous;
    std::vector<Pair> _exits;         // pairs that ended in this step
    std::vector<Pair> _pendingExits;  // pairs ended by a collider leaving the world
    std::vector<Ref<Component>> _receivers;
    Collision _collision;
    bool _dispatching = false;
    bool _draining = false;
};

}  // namespace engine
