/*
 * Works in two stages that share the point buffer. Harvest filters Bullet's manifolds and records
 * the points worth reporting; Dispatch sorts those records into pairs, merges them with the
 * previous step's pairs and delivers the events. Dispatch has to run before the next Harvest,
 * which clears the points the pairs index into. ColliderRemoved may cut in between steps or from
 * inside a callback, so it only marks pairs dead and queues their exits.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <algorithm>
#include <tuple>

namespace engine {

namespace {
// Room from the start for a level's busiest moment (hundreds of soldiers standing on the field),
// so that the step's buffers do not grow during play.
constexpr size_t PairsRoom = 1024, PointsRoom = 2048, ExitsRoom = 256;
constexpr size_t ReceiversRoom = 32;  // components on one object
constexpr size_t ContactsRoom = 64;   // points of one pair (a few manifolds of up to four)
}  // namespace

ContactTracker::ContactTracker(const LayerMatrix& layers) : _layers(layers) {
    _points.reserve(PointsRoom);
    _pairs.reserve(PairsRoom);
    _previous.reserve(PairsRoom);
    _exits.reserve(ExitsRoom);
    _pendingExits.reserve(ExitsRoom);
    _receivers.reserve(ReceiversRoom);
    _collision.contacts.reserve(ContactsRoom);
}

// Orders by low serial, then high serial, then kind: (3, 7, Trigger), (3, 7, Contact), (3, 9,
// Trigger). Being a template, it also compares a Point with a Pair, and old pairs with new ones.
template <typename A, typename B> bool ContactTracker::Before(const A& a, const B& b) {
    return std::tie(a.low, a.high, a.kind) < std::tie(b.low, b.high, b.kind);
}

template <typename A, typename B> bool ContactTracker::SameKey(const A& a, const B& b) {
    return a.low == b.low && a.high == b.high && a.kind == b.kind;
}

void ContactTracker::Harvest(btDispatcher& dispatcher) {
    _points.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const PhysicsActor* first = PhysicsActor::Of(manifold.getBody0());
        const PhysicsActor* second = PhysicsActor::Of(manifold.getBody1());
        // Manifolds with an object that has no actor keep their points, so the solver still
        // handles them.
        if (!first || !second) continue;
        bool dynamic = first->Motion() == ActorMotion::Dynamic || second->Motion() == ActorMotion::Dynamic;
        // Runs backwards because removing a point moves the last one into its slot. Of four
        // points, removing index 1 puts point 3 there, which has already been visited.
        for (int i = manifold.getNumContacts() - 1; i >= 0; --i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            Collider* a = first->ColliderAt(point.m_index0);
            Collider* b = second->ColliderAt(point.m_index1);
            if (a && b && !_layers.Ignores(a->_layer, b->_layer)) {
                if (!a->IsTrigger() && !b->IsTrigger()) {
                    // Two solid colliders with no dynamic body between them are not recorded, and
                    // their point is removed below.
                    if (dynamic) {
                        Record(Kind::Contact, *a, *b, *first, *second, point);
                        continue;
                    }
                } else if (point.getDistance() <= 0) {
                    // Bullet also keeps points that are close but still apart, hence the distance
                    // test. A recorded trigger point is removed too, so triggers never push
                    // anything.
                    Record(Kind::Trigger, *a, *b, *first, *second, point);
                }
            }
            manifold.removeContactPoint(i);  // nothing for the solver to resolve
        }
    }
}

void ContactTracker::Record(Kind kind, Collider& first, Collider& second, const PhysicsActor& firstActor,
                            const PhysicsActor& secondActor, const btManifoldPoint& contact) {
    // The lower serial always becomes a, so a pair has the same key in whichever order Bullet
    // reports it. Serials 9 and 4 give low 4 and high 9, with the normal and relative velocity
    // negated to match.
    bool swap = second._serial < first._serial;
    Point& point = _points.emplace_back();
    point.a = swap ? &second : &first;
    point.b = swap ? &first : &second;
    point.low = point.a->_serial;
    point.high = point.b->_serial;
    point.kind = kind;
    // std::sort is not stable, so this number (1 for the first point) settles the order of points
    // with equal keys.
    point.order = static_cast<int>(_points.size());
    // A trigger event carries only the other collider, so its geometry stays at the defaults.
    if (kind != Kind::Contact) return;
    const btVector3& onFirst = contact.getPositionWorldOnA();
    const btVector3& onSecond = contact.getPositionWorldOnB();
    Vector3 normal = FromBullet(contact.m_normalWorldOnB);  // from the second towards the first
    Vector3 relative = FromBullet(PhysicsActor::VelocityAt(&firstActor.Object(), onFirst) -
                                  PhysicsActor::VelocityAt(&secondActor.Object(), onSecond));
    // Halfway between the two surfaces, so neither side's view is preferred.
    point.position = FromBullet((onFirst + onSecond) * 0.5f);
    point.normal = swap ? -normal : normal;
    point.relativeVelocity = swap ? -relative : relative;
    point.separation = contact.getDistance();
}

void ContactTracker::Collect() {
    std::sort(_points.begin(), _points.end(), [](const Point& x, const Point& y) {
        return Before(x, y) || (SameKey(x, y) && x.order < y.order);
    });
    // The last step's pairs become the baseline. Swapping instead of copying lets both vectors
    // keep their reserved memory.
    _previous.swap(_pairs);
    _pairs.clear();
    _exits.clear();
    for (size_t i = 0; i < _points.size();) {
        size_t end = i + 1;
        while (end < _points.size() && SameKey(_points[end], _points[i])) ++end;
        // After the sort, points with the same key lie side by side, and the run from i up to end
        // becomes one pair.
        const Point& head = _points[i];
        Pair& pair = _pairs.emplace_back();
        pair.low = head.low;
        pair.high = head.high;
        pair.kind = head.kind;
        pair.a = head.a;
        pair.b = head.b;
        pair.bodyA = head.a->AttachedRigidbody();
        pair.bodyB = head.b->AttachedRigidbody();
        if (head.kind == Kind::Contact) {
            pair.firstPoint = static_cast<int>(i);
            pair.pointCount = static_cast<int>(end - i);
            // The deepest point tells how fast the two met.
            const Point* deepest = &head;
            // Separations 0.01, -0.03 and -0.01 select the second point; on a tie the earlier one
            // stays.
            for (size_t k = i; k < end; ++k)
                if (_points[k].separation < deepest->separation) deepest = &_points[k];
            pair.relativeVelocity = deepest->relativeVelocity;
        }
        i = end;
    }
    // Both lists are sorted by the same key, so one walk finds the differences. Old keys (1,2),
    // (1,5) against new keys (1,5), (2,3): the first ends, (1,5) continues and (2,3) is new. Dead
    // old pairs are passed over because ColliderRemoved has already dealt with their exits.
    size_t old = 0;
    for (Pair& pair : _pairs) {
        for (; old < _previous.size() && Before(_previous[old], pair); ++old)
            if (_previous[old].alive) _exits.push_back(_previous[old]);
        if (old < _previous.size() && SameKey(_previous[old], pair)) {
            // A dead match means the collider left and came back between steps. The pair then
            // counts as new and gets a fresh enter.
            pair.announced = _previous[old].alive;
            ++old;
        }
    }
    for (; old < _previous.size(); ++old)
        if (_previous[old].alive) _exits.push_back(_previous[old]);
}

void ContactTracker::Dispatch() {
    Collect();
    _dispatching = true;
    // Trigger enters, stays and exits are all delivered before the first contact event.
    for (Kind kind : {Kind::Trigger, Kind::Contact}) {
        // Index loops: callbacks never resize the pair list, they only mark pairs dead.
        for (size_t i = 0; i < _pairs.size(); ++i) {
            Pair& pair = _pairs[i];
            if (pair.kind != kind || !pair.alive) continue;
            Phase phase = pair.announced ? Phase::Stay : Phase::Enter;
            // Set before delivery: if the enter callback itself removes a collider,
            // ColliderRemoved sees the flag and queues the matching exit.
            pair.announced = true;
            DeliverPair(pair, phase);
            DrainPendingExits();
        }
        for (const Pair& exit : _exits) {
            if (exit.kind != kind) continue;
            DeliverPair(exit, Phase::Exit);
            DrainPendingExits();
        }
    }
    _dispatching = false;
    // Removing the dead pairs keeps the others in order, which the next Collect relies on for its
    // merge.
    std::erase_if(_pairs, [](const Pair& pair) { return !pair.alive; });
}

// A pair that dies before its enter was delivered ends silently, so receivers get no exit without
// an enter.
void ContactTracker::ColliderRemoved(const Collider& collider) {
    for (Pair& pair : _pairs) {
        if (!pair.alive || (pair.a.Get() != &collider && pair.b.Get() != &collider)) continue;
        pair.alive = false;
        if (pair.announced) _pendingExits.push_back(pair);
    }
    // While a pair's callbacks run, its exits wait until that pair is done.
    if (!_dispatching) DrainPendingExits();
}

void ContactTracker::DrainPendingExits() {
    // A callback that removes another collider can lead back here. The nested call returns at
    // once, and the outer loop picks up the added entries because it reads the size again on each
    // turn.
    if (_draining) return;
    _draining = true;
    for (size_t i = 0; i < _pendingExits.size(); ++i) {
        Pair exit = _pendingExits[i];  // a copy: callbacks may end more pairs
        DeliverPair(exit, Phase::Exit);
    }
    _pendingExits.clear();
    _draining = false;
}

void ContactTracker::DeliverPair(const Pair& pair, Phase phase) {
    if (!pair.a || !pair.b) return;
    DeliverSide(*pair.a, pair.bodyA.Get(), *pair.b, pair.bodyB.Get(), pair, phase, false);
    // Checked again because the first side's callbacks may have destroyed either collider.
    if (!pair.a || !pair.b) return;
    DeliverSide(*pair.b, pair.bodyB.Get(), *pair.a, pair.bodyA.Get(), pair, phase, true);
}

// Fills the shared _collision from this side's point of view, then informs the collider's object
// and its body's object. Pairs are stored as a sees them, so flipped negates the vectors: (0, -5,
// 0) for a is (0, 5, 0) for b.
void ContactTracker::DeliverSide(Collider& self, Rigidbody* selfBody, Collider& other, Rigidbody* otherBody,
                                 const Pair& pair, Phase phase, bool flipped) {
    if (pair.kind == Kind::Contact) {
        _collision.collider = &other;
        _collision.rigidbody = otherBody;
        _collision.relativeVelocity = flipped ? -pair.relativeVelocity : pair.relativeVelocity;
        _collision.contacts.clear();
        // An exit carries no points; the pair's indices belong to an earlier harvest that has
        // since been overwritten.
        if (phase != Phase::Exit)
            for (int i = pair.firstPoint; i < pair.firstPoint + pair.pointCount; ++i) {
                const Point& point = _points[static_cast<size_t>(i)];
                _collision.contacts.push_back(
                    {point.position, flipped ? -point.normal : point.normal, point.separation, &self, &other});
            }
    }
    // References are taken before the first delivery, since its callbacks may destroy any of these
    // objects.
    Ref<SceneObject> own(self.Owner());
    Ref<SceneObject> bodyObject(selfBody ? selfBody->Owner() : nullptr);
    Ref<Collider> otherAlive(&other);
    DeliverTo(own.Get(), other, pair.kind, phase);
    // A body on another object, such as a parent, is told as well; when both are the same object
    // it must not be called twice.
    if (bodyObject && bodyObject != own && otherAlive) DeliverTo(bodyObject.Get(), other, pair.kind, phase);
}

void ContactTracker::DeliverTo(SceneObject* object, Collider& other, Kind kind, Phase phase) {
    if (!object || object->IsDestroyPending() || !object->ActiveInHierarchy()) return;
    _receivers.clear();
    // Iterates over a snapshot, because a callback may add or remove components. The buffer can be
    // shared since _dispatching and _draining keep one delivery from starting inside another.
    for (const auto& component : object->Components()) _receivers.emplace_back(component.get());
    Ref<Collider> otherAlive(&other);
    for (const Ref<Component>& receiver : _receivers) {
        Component* component = receiver.Get();
        if (!component || component->IsDestroyPending()) continue;
        // The callbacks take the other collider by reference, so the remaining receivers are
        // skipped once it is gone.
        if (!otherAlive) return;
        if (kind == Kind::Trigger) {
            switch (phase) {
                case Phase::Enter: component->OnTriggerEnter(other); break;
                case Phase::Stay: component->OnTriggerStay(other); break;
                case Phase::Exit: component->OnTriggerExit(other); break;
            }
        } else {
            switch (phase) {
                case Phase::Enter: component->OnCollisionEnter(_collision); break;
                case Phase::Stay: component->OnCollisionStay(_collision); break;
                case Phase::Exit: component->OnCollisionExit(_collision); break;
            }
        }
    }
}

}  // namespace engine
