#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Below this sliding speed at a new contact point the surfaces stick (static friction).
constexpr float kStickingSpeed = 0.05f;
// A proxy re-inserted in the broadphase tree as it moves gets a leaf reaching this share of its
// half size ahead in the direction it moved, so a soldier walking (about 0.04 a frame) is
// re-inserted and searched for new pairs every few frames rather than every frame or two.
constexpr float kMotionLookAhead = 0.5f;
// Rays of unlimited length stop here, far beyond any table.
constexpr float kLongestRay = 1e5f;

bool Sees(const Collider& collider, uint32_t layerMask, QueryTriggerInteraction triggers) {
    if (!(LayerMatrix::Bit(collider.GetSceneObject().Layer()) & layerMask)) return false;
    return triggers == QueryTriggerInteraction::Collide || !collider.IsTrigger();
}

bool ActorSees(const btBroadphaseProxy* proxy, uint32_t layerMask, QueryTriggerInteraction triggers) {
    const PhysicsActor* actor = PhysicsActor::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!actor || !(actor->Layers() & layerMask)) return false;
    return triggers == QueryTriggerInteraction::Collide || actor->HasSolid();
}

// Bullet's default dispatcher skips static-kinematic pairs; a walking soldier's trigger must
// still meet the base's, so the actors judge every pair.
class PairDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const PhysicsActor* first = PhysicsActor::Of(a);
        const PhysicsActor* second = PhysicsActor::Of(b);
        return first && second && PhysicsActor::Meet(*first, *second);
    }
};

class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // The layers first, as the proxies carry them (PhysicsWorld::Add): most pairs the tree
        // finds in a crowd end here, without reaching into two bodies and their actors.
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
        const PhysicsActor* first = PhysicsActor::Of(static_cast<const btCollisionObject*>(a->m_clientObject));
        const PhysicsActor* second = PhysicsActor::Of(static_cast<const btCollisionObject*>(b->m_clientObject));
        return first && second && PhysicsActor::Meet(*first, *second);
    }
};

// Materials belong to colliders, several of which may share one compound body: combine them
// per contact point. Called by Bullet for every point it adds or refreshes.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                      const btCollisionObjectWrapper* second, int, int secondIndex) {
    const PhysicsActor* firstActor = PhysicsActor::Of(first->getCollisionObject());
    const PhysicsActor* secondActor = PhysicsActor::Of(second->getCollisionObject());
    if (!firstActor || !secondActor) return false;
    const Collider* a = firstActor->ColliderAt(firstIndex);
    const Collider* b = secondActor->ColliderAt(secondIndex);
    if (!a || !b) return false;
    point.m_combinedRestitution = PhysicMaterial::CombinedBounciness(a->Material(), b->Material());
    btVector3 relative = PhysicsActor::VelocityAt(first->getCollisionObject(), point.getPositionWorldOnA()) -
                         PhysicsActor::VelocityAt(second->getCollisionObject(), point.getPositionWorldOnB());
    const btVector3& normal = point.m_normalWorldOnB;
    btVector3 sliding = relative - normal * normal.dot(relative);
    bool sticking = sliding.length2() < kStickingSpeed * kStickingSpeed;
    point.m_combinedFriction = PhysicMaterial::CombinedFriction(a->Material(), b->Material(), sticking);
    return false;
}

struct RayCollector final : btCollisionWorld::ClosestRayResultCallback {
    RayCollector(const btVector3& from, const btVector3& to, uint32_t mask, QueryTriggerInteraction seeTriggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), triggers(seeTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ActorSees(proxy, layerMask, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const PhysicsActor* actor = PhysicsActor::Of(result.m_collisionObject);
        // A compound (rigid body) reports its child's index as the triangle index.
        int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* candidate = actor ? actor->ColliderAt(index) : nullptr;
        if (!candidate || !Sees(*candidate, layerMask, triggers)) return m_closestHitFraction;
        collider = candidate;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    uint32_t layerMask;
    QueryTriggerInteraction triggers;
    Collider* collider = nullptr;
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject& probe, uint32_t mask, QueryTriggerInteraction seeTriggers,
                     std::vector<Collider*>& out)
        : query(probe), layerMask(mask), triggers(seeTriggers), found(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ActorSees(proxy, layerMask, triggers); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        if (point.getDistance() > 0) return 0;
        bool firstIsQuery = first->getCollisionObject() == &query;
        const PhysicsActor* actor = PhysicsActor::Of((firstIsQuery ? second : first)->getCollisionObject());
        Collider* collider = actor ? actor->ColliderAt(firstIsQuery ? secondIndex : firstIndex) : nullptr;
        if (collider && Sees(*collider, layerMask, triggers)) found.push_back(collider);
        return 0;
    }

    const btCollisionObject& query;
    uint32_t layerMask;
    QueryTriggerInteraction triggers;
    std::vector<Collider*>& found;
};

}  // namespace

// Bullet's world with three hooks. Right after the narrow phase, before the solver, the tracker
// reads the contacts and drops the ones that must not push (triggers, ignored layers). And a
// kinematic body that stood still keeps what Bullet derived from its pose: its bounds stand,
// so after one step it is parked, out of the bounds pass (see Unpark; the pass still walks the
// others in Bullet's own order, so the broadphase evolves exactly as before), and its velocity
// of standing still is not derived again: only the bodies listed since they moved are visited
// for it. A crowd standing between its moves costs next to nothing in either. The island passes
// visit the dynamic bodies only (IslandPasses), so a crowd of kinematic soldiers costs them nothing.
class PhysicsWorld::SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _islands(*this) {
        if (m_ownsIslandManager) {
            m_islandManager->~btSimulationIslandManager();
            btAlignedFree(m_islandManager);
        }
        m_islandManager = &_islands;
        m_ownsIslandManager = false;
    }

    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        if (tracker) tracker->Harvest(*getDispatcher());
    }

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            if (parked[static_cast<size_t>(i)]) continue;
            btCollisionObject* object = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
            PhysicsActor* actor = object->isKinematicObject() ? PhysicsActor::Of(object) : nullptr;
            if (actor && actor->BoundsCurrent()) {
                auto& proxy = *static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
                if (proxy.stage == btDbvtBroadphase::STAGECOUNT)  // among the fixed ones: Bullet moves it
                    m_broadphasePairCache->setAabb(&proxy, proxy.m_aabbMin, proxy.m_aabbMax, m_dispatcher1);
                else
                    Park(*actor, proxy, i);
                continue;
            }
            if (actor && actor->Parked()) Relink(*actor);
            updateSingleAabb(object);
            if (actor) actor->BoundsComputed();
        }
    }

    // A parked body stands: its proxy keeps its leaf in the tree of moving proxies but leaves
    // the broadphase's stage lists, so no step visits it, and none moves it to the tree of fixed
    // ones (which a proxy left out of a step's list would be: a different tree, other pairs'
    // order). What Bullet did with such a proxy every step only moved it to the front of the
    // current list, whose order matters only for proxies left out of it; so parking plays the
    // same. A move wakes the body (the pass visits it again) and the pass puts its proxy back at
    // the front of the current list just before Bullet moves it there, where the list's head
    // is the proxy it has just handled; removal and a query's bounds put it back at once.
    void Wake(const PhysicsActor& actor) { parked[static_cast<size_t>(actor.Object().getWorldArrayIndex())] = 0; }

    void Relink(PhysicsActor& actor) {
        btCollisionObject& object = actor.Object();
        auto& proxy = *static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
        auto& broadphase = static_cast<btDbvtBroadphase&>(*m_broadphasePairCache);
        btDbvtProxy*& list = broadphase.m_stageRoots[broadphase.m_stageCurrent];
        proxy.stage = broadphase.m_stageCurrent;
        proxy.links[0] = nullptr;
        proxy.links[1] = list;
        if (list) list->links[0] = &proxy;
        list = &proxy;
        parked[static_cast<size_t>(object.getWorldArrayIndex())] = 0;
        actor.SetParked(false);
    }

    // Only the listed bodies: a body standing still since a derivation that found it standing
    // would only repeat it, and each body's derivation is its own, so the order is free.
    void saveKinematicState(btScalar step) override {
        if (step != _awaitingStep) AwaitAllKinematic(step);
        for (size_t i = 0; i < awaitingSave.size();) {
            PhysicsActor& actor = *awaitingSave[i];
            btRigidBody& body = *actor.BulletBody();
            if (body.isKinematicObject() && body.getActivationState() != ISLAND_SLEEPING) Save(actor, body, step);
            if (!body.isKinematicObject() || actor.StillSinceSaved(step)) {
                actor.SetAwaitingSave(false);
                awaitingSave[i] = awaitingSave.back();
                awaitingSave.pop_back();
            } else {
                ++i;
            }
        }
    }

    // Bullet's island passes write the same marks into every static and kinematic object every
    // step (no island, no companion, a whole step's hit fraction); they get them once as they
    // enter, and the passes visit the dynamic ones alone, numbered in world order as Bullet
    // numbers them, so the islands and their order are Bullet's own.
    static void MarkOutsideIslands(btCollisionObject& object) {
        object.setIslandTag(-1);
        object.setCompanionId(-2);
        object.setHitFraction(1);
    }

    ContactTracker* tracker = nullptr;
    std::vector<PhysicsActor*> awaitingSave;
    std::vector<uint8_t> parked;   // by place in the world's object array
    std::vector<uint8_t> dynamic;  // the same: joins islands (neither static nor kinematic)

private:
    class IslandPasses final : public btSimulationIslandManager {
    public:
        explicit IslandPasses(SteppedWorld& world) : _world(world) {}

        void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
            btCollisionObjectArray& objects = world->getCollisionObjectArray();
            int index = 0;
            for (int i = 0; i < objects.size(); ++i) {
                if (!_world.dynamic[static_cast<size_t>(i)]) continue;
                objects[i]->setIslandTag(index++);
                objects[i]->setCompanionId(-1);
                objects[i]->setHitFraction(1);
            }
            initUnionFind(index);
            findUnions(dispatcher, world);
        }

        void storeIslandActivationState(btCollisionWorld* world) override {
            btCollisionObjectArray& objects = world->getCollisionObjectArray();
            int index = 0;
            for (int i = 0; i < objects.size(); ++i) {
                if (!_world.dynamic[static_cast<size_t>(i)]) continue;
                objects[i]->setIslandTag(getUnionFind().find(index));
                getUnionFind().getElement(index).m_sz = i;
                objects[i]->setCompanionId(-1);
                ++index;
            }
        }

    private:
        SteppedWorld& _world;
    };

    IslandPasses _islands;

    static void Save(PhysicsActor& actor, btRigidBody& body, btScalar step) {
        const btTransform& pose = body.getWorldTransform();
        // Standing still, Bullet derives its velocity from the turn alone (its rounding
        // leaves a trace of spin): the same turn and step give the same velocity.
        const bool atRest = pose == body.getInterpolationWorldTransform();
        if (atRest && actor.RestsAsLastSaved(pose.getBasis(), step)) return;
        body.saveKinematicState(step);
        actor.KinematicStateSaved(atRest, pose.getBasis(), step);
    }

    // Another step length: every kinematic body's last derivation was for the old one.
    void AwaitAllKinematic(btScalar step) {
        _awaitingStep = step;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            PhysicsActor* actor = PhysicsActor::Of(m_collisionObjects[i]);
            if (actor && actor->BulletBody() && !actor->AwaitingSave()) {
                actor->SetAwaitingSave(true);
                awaitingSave.push_back(actor);
            }
        }
    }

    btScalar _awaitingStep = 0;

    void Park(PhysicsActor& actor, btDbvtProxy& proxy, int index) {
        auto& broadphase = static_cast<btDbvtBroadphase&>(*m_broadphasePairCache);
        btDbvtProxy*& list = broadphase.m_stageRoots[proxy.stage];
        if (proxy.links[0]) proxy.links[0]->links[1] = proxy.links[1];
        else list = proxy.links[1];
        if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
        proxy.links[0] = proxy.links[1] = nullptr;
        parked[static_cast<size_t>(index)] = 1;
        actor.SetParked(true);
    }
};

PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<PairDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<SteppedWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _configuration.get())),
      _filter(std::make_unique<PairFilter>()) {
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    static_cast<btDbvtBroadphase&>(*_broadphase).setVelocityPrediction(kMotionLookAhead);
    // Two compound bodies meet child by child like a compound and a plain shape: Bullet's own
    // compound-compound pairing builds a hash table for every new pair.
    _dispatcher->registerCollisionCreateFunc(
        COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE,
        _configuration->getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
    // Static objects sleep and are re-bounded only when moved; bodies are bounded every step.
    _world->setForceUpdateAllAabbs(false);
    _world->setGravity(ToBullet(_gravity));
    // Overlaps are always undone by moving the bodies apart, never by giving them speed: at a
    // fine step even a slight overlap would otherwise kick a resting ball off the table.
    _world->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    gContactAddedCallback = CombineMaterials;
}

PhysicsWorld::~PhysicsWorld() { gContactAddedCallback = nullptr; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBullet(gravity));
}

void PhysicsWorld::Add(btCollisionObject& object, ActorMotion motion) {
    // The proxy's filter bits are the actor's layers and the layers meeting them, which the pair
    // filter reads first (the matrix is symmetric, so this is Meet's own layer test).
    const PhysicsActor* actor = PhysicsActor::Of(&object);
    const int group = actor ? static_cast<int>(actor->Layers()) : btBroadphaseProxy::DefaultFilter;
    const int mask = actor ? static_cast<int>(actor->MeetingLayers()) : btBroadphaseProxy::AllFilter;
    _world->parked.push_back(0);  // the world appends the object
    _world->dynamic.push_back(!object.isStaticOrKinematicObject());
    if (object.isStaticOrKinematicObject()) SteppedWorld::MarkOutsideIslands(object);
    if (motion == ActorMotion::Static) {
        _world->addCollisionObject(&object, group, mask);
        object.forceActivationState(ISLAND_SLEEPING);
    } else if (motion == ActorMotion::Kinematic) {
        // Bullet's passes over its moving bodies (gravity, motion prediction, integration,
        // deactivation, motion states, forces) all leave a kinematic body alone, and its velocity
        // is derived by saveKinematicState above, which keeps its own list: a kinematic body
        // outside that list is one walk less per step (a crowd of soldiers no longer streams
        // through the cache eight times a frame for nothing). Bullet's world still holds it,
        // pairs it and hands it to the solver as a rigid body.
        _world->addCollisionObject(&object, group, mask);
        object.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        _world->addRigidBody(static_cast<btRigidBody*>(&object), group, mask);
        object.forceActivationState(DISABLE_DEACTIVATION);
    }
}

void PhysicsWorld::Remove(btCollisionObject& object, bool isBody) {
    if (PhysicsActor* actor = PhysicsActor::Of(&object); actor && actor->AwaitingSave()) {
        actor->SetAwaitingSave(false);
        std::erase(_world->awaitingSave, actor);
    }
    if (PhysicsActor* actor = PhysicsActor::Of(&object); actor && actor->Parked()) _world->Relink(*actor);
    // The world moves its last object into the freed place; the flags follow.
    const auto index = static_cast<size_t>(object.getWorldArrayIndex());
    for (std::vector<uint8_t>* flags : {&_world->parked, &_world->dynamic}) {
        (*flags)[index] = flags->back();
        flags->pop_back();
    }
    if (isBody) _world->removeRigidBody(static_cast<btRigidBody*>(&object));
    else _world->removeCollisionObject(&object);
}

void PhysicsWorld::Wake(const PhysicsActor& actor) { _world->Wake(actor); }

void PhysicsWorld::CountActor(int change) {
    _actors += static_cast<size_t>(change);
    auto keepRoom = [this](auto& list) {
        if (list.capacity() < _actors) list.reserve(std::max(_actors, list.capacity() * 2));
    };
    keepRoom(_world->parked);
    keepRoom(_world->dynamic);
    keepRoom(_world->awaitingSave);
}

void PhysicsWorld::AwaitSave(PhysicsActor& actor) {
    if (actor.AwaitingSave()) return;
    actor.SetAwaitingSave(true);
    _world->awaitingSave.push_back(&actor);
}

void PhysicsWorld::UpdateBounds(btCollisionObject& object) {
    PhysicsActor* actor = PhysicsActor::Of(&object);
    if (actor && actor->Parked()) _world->Relink(*actor);
    _world->updateSingleAabb(&object);
    if (actor) actor->BoundsComputed();
}

void PhysicsWorld::Step(float step, ContactTracker& tracker) {
    _world->tracker = &tracker;
    _world->stepSimulation(step, 0);
    _world->tracker = nullptr;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit& hit) {
    Vector3 unit = direction.Normalized();
    if (unit == Vector3::Zero() || !(maxDistance > 0)) return false;
    float length = std::min(maxDistance, kLongestRay);
    btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * length);
    RayCollector collector(from, to, layerMask, triggers);
    _world->rayTest(from, to, collector);
    if (!collector.collider) return false;
    const PhysicsActor* actor = PhysicsActor::Of(collector.m_collisionObject);
    hit.point = FromBullet(collector.m_hitPointWorld);
    hit.normal = FromBullet(collector.m_hitNormalWorld).Normalized();
    hit.distance = collector.m_closestHitFraction * length;
    hit.collider = collector.collider;
    hit.rigidbody = actor ? actor->Body() : nullptr;
    return true;
}

void PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t layerMask,
                           QueryTriggerInteraction triggers, std::vector<Collider*>& found) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCollector collector(probe, layerMask, triggers, found);
    _world->contactTest(&probe, collector);
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->_serial < b->_serial; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

}  // namespace engine
