// One physics step of a busy table: 3 dynamic balls bouncing around 60 static colliders (a
// floor, four borders and 55 posts) through a crowd of 300 soldiers, kinematic trigger capsules
// moved every step. BM_EngineStep runs it through the engine's physics system (transform sync,
// Bullet's step, pose write-back, trigger and contact callbacks to components); BM_PlainBulletStep
// runs the same bodies in a bare Bullet world moved by hand. The ratio of the two is the cost of
// our layer. The global allocator is replaced to count heap allocations: the engine step
// reports allocs_per_step after a warm-up (it should be 0); bullet_allocs_per_step counts
// Bullet's own allocations in both worlds, for comparison.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>


#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include "bench/support/ScratchFolder.h"
#include "bench/support/CountingAllocator.h"

namespace {

using bench_support::allocations;
std::int64_t bulletAllocations = 0;

void* BulletAllocate(size_t size) {
    ++bulletAllocations;
    return std::malloc(size);
}

void BulletFree(void* memory) { std::free(memory); }

}  // namespace

namespace {

constexpr float Step = 1.0f / 500.0f;
constexpr int WarmUpSteps = 2000;
constexpr int CountedSteps = 2000;
constexpr int Soldiers = 300;
constexpr int Posts = 55;
constexpr int SoldierLayer = 10;
constexpr int BallLayer = 12;

// The layout both worlds build: a 40 x 70 table with borders, posts in its lower half and a
// crowd of soldiers above them.
struct Box {
    btVector3 center, size;
};

std::vector<Box> TableBoxes() {
    std::vector<Box> boxes{{{0, -0.5f, 35}, {40, 1, 70}},
                           {{-20.5f, 1, 35}, {1, 2, 70}},
                           {{20.5f, 1, 35}, {1, 2, 70}},
                           {{0, 1, -0.5f}, {40, 2, 1}},
                           {{0, 1, 70.5f}, {40, 2, 1}}};
    for (int i = 0; i < Posts; ++i) {
        float x = -16.0f + static_cast<float>(i % 11) * 3.2f;
        float z = 3.0f + static_cast<float>(i / 11) * 3.5f + (i % 2 ? 1.0f : 0.0f);
        boxes.push_back({{x, 1, z}, {1, 2, 1}});
    }
    return boxes;
}

btVector3 SoldierPosition(int index, int step) {
    float phase = static_cast<float>(step) * Step + static_cast<float>(index) * 0.37f;
    float x = -14.0f + static_cast<float>(index % 20) * 1.5f + 0.4f * std::sin(phase * 3.0f);
    float z = 30.0f + static_cast<float>(index / 20) * 1.5f + 0.4f * std::cos(phase * 2.0f);
    return {x, 1, z};
}

struct BallStart {
    btVector3 position, velocity;
};

const BallStart Balls[] = {{{-5, 0.5f, 10}, {20, 0, 35}}, {{5, 0.5f, 15}, {-25, 0, 30}}, {{0, 0.5f, 25}, {12, 0, -40}}};

// A component of the kind game objects carry: it hears every callback and counts entries.
class Listener : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++entries; }
    void OnCollisionEnter(const engine::Collision&) override { ++entries; }
    int entries = 0;
};

class EngineTable {
public:
    EngineTable()
        : _folder("physics") {
        _engine = std::make_unique<engine::Engine>(_folder.Settings());
        engine::Scene& scene = _engine->Scenes().GetActiveScene();
        // As the game sets it up: soldiers meet balls and triggers, not each other or the table.
        engine::Physics::IgnoreLayerCollision(SoldierLayer, SoldierLayer);
        engine::Physics::IgnoreLayerCollision(SoldierLayer, 0);
        engine::PhysicMaterial elastic;
        elastic.Bounciness = 1;
        elastic.DynamicFriction = elastic.StaticFriction = 0;
        for (const Box& box : TableBoxes()) {
            engine::SceneObject& object = scene.CreateObject("Table");
            object.GetTransform().SetPosition({box.center.x(), box.center.y(), box.center.z()});
            auto* collider = object.AddComponent<engine::BoxCollider>();
            collider->SetSize({box.size.x(), box.size.y(), box.size.z()});
            collider->SetMaterial(elastic);
        }
        for (const BallStart& start : Balls) {
            engine::SceneObject& ball = scene.CreateObject("Ball");
            ball.SetLayer(BallLayer);
            ball.GetTransform().SetPosition({start.position.x(), start.position.y(), start.position.z()});
            auto* body = ball.AddComponent<engine::Rigidbody>();
            ball.AddComponent<engine::SphereCollider>()->SetMaterial(elastic);
            ball.AddComponent<Listener>();
            body->SetVelocity({start.velocity.x(), start.velocity.y(), start.velocity.z()});
        }
        for (int i = 0; i < Soldiers; ++i) {
            engine::SceneObject& soldier = scene.CreateObject("Soldier");
            soldier.SetLayer(SoldierLayer);
            btVector3 at = SoldierPosition(i, 0);
            soldier.GetTransform().SetPosition({at.x(), at.y(), at.z()});
            soldier.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            soldier.AddComponent<engine::CapsuleCollider>()->SetIsTrigger(true);
            soldier.AddComponent<Listener>();
            _soldiers.push_back(&soldier.GetTransform());
        }
        _physics = &engine::PhysicsSystem::Current();
    }
    EngineTable(const EngineTable&) = delete;
    EngineTable& operator=(const EngineTable&) = delete;

    [[gnu::noinline]] void Step() {  // one call per step for callgrind
        ++_step;
        for (int i = 0; i < Soldiers; ++i) {
            btVector3 at = SoldierPosition(i, _step);
            _soldiers[static_cast<size_t>(i)]->SetPosition({at.x(), at.y(), at.z()});
        }
        _physics->FixedStep(::Step);
    }

private:
    engine::LogCapture _quiet;
    bench_support::ScratchFolder _folder;
    std::unique_ptr<engine::Engine> _engine;
    engine::PhysicsSystem* _physics = nullptr;
    std::vector<engine::Transform*> _soldiers;
    int _step = 0;
};

class PlainTable {
public:
    PlainTable()
        : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _world.setGravity(btVector3(0, -9.81f, 0));
        _world.setForceUpdateAllAabbs(false);
        _world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        _broadphase.setVelocityPrediction(0.5f);  // the engine's look-ahead for moving proxies
        for (const Box& box : TableBoxes()) {
            auto& shape = _shapes.emplace_back(std::make_unique<btBoxShape>(box.size * 0.5f));
            auto& body = Add(0, *shape, box.center, TableGroup, BallGroup);
            body.setRestitution(1);
            body.setFriction(0);
        }
        for (const BallStart& start : Balls) {
            btRigidBody& body = Add(1, _sphere, start.position, BallGroup, TableGroup | BallGroup | SoldierGroup);
            body.setRestitution(1);
            body.setFriction(0);
            body.setLinearVelocity(start.velocity);
            body.setActivationState(DISABLE_DEACTIVATION);
        }
        for (int i = 0; i < Soldiers; ++i) {
            btRigidBody& body = Add(0, _capsule, SoldierPosition(i, 0), SoldierGroup, BallGroup,
                                    btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            body.setActivationState(DISABLE_DEACTIVATION);
            _soldiers.push_back(&body);
        }
    }
    ~PlainTable() {
        for (auto& body : _bodies) _world.removeRigidBody(body.get());
    }
    PlainTable(const PlainTable&) = delete;
    PlainTable& operator=(const PlainTable&) = delete;

    [[gnu::noinline]] void Step() {  // one call per step for callgrind
        ++_step;
        for (int i = 0; i < Soldiers; ++i) {
            btTransform pose(btQuaternion::getIdentity(), SoldierPosition(i, _step));
            _soldiers[static_cast<size_t>(i)]->setWorldTransform(pose);
            _soldiers[static_cast<size_t>(i)]->setInterpolationWorldTransform(pose);
        }
        _world.stepSimulation(::Step, 0);
    }

private:
    // Bullet's broadphase filter: a pair is made only where each one's group is in the other's mask.
    static constexpr int TableGroup = 1 << 6, BallGroup = 1 << 7, SoldierGroup = 1 << 8;

    btRigidBody& Add(float mass, btCollisionShape& shape, const btVector3& position, int group, int mask, int flags = 0) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(position);
        auto& body = _bodies.emplace_back(std::make_unique<btRigidBody>(info));
        body->setCollisionFlags(body->getCollisionFlags() | flags);  // before entering, as the engine does
        _world.addRigidBody(body.get(), group, mask);
        return *body;
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    btSphereShape _sphere{0.5f};
    btCapsuleShape _capsule{0.5f, 1.0f};
    std::vector<std::unique_ptr<btBoxShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<btRigidBody*> _soldiers;
    int _step = 0;
};

template <typename Table>
void RunSteps(benchmark::State& state, Table& table, bool countOurs) {
    for (int i = 0; i < WarmUpSteps; ++i) table.Step();
    const std::int64_t before = allocations, bulletBefore = bulletAllocations;
    for (int i = 0; i < CountedSteps; ++i) table.Step();
    if (countOurs) state.counters["allocs_per_step"] = static_cast<double>(allocations - before) / CountedSteps;
    state.counters["bullet_allocs_per_step"] = static_cast<double>(bulletAllocations - bulletBefore) / CountedSteps;
    for (auto _ : state) table.Step();
    state.SetItemsProcessed(state.iterations());
}

void BM_EngineStep(benchmark::State& state) {
    btAlignedAllocSetCustom(BulletAllocate, BulletFree);  // both are malloc and free underneath
    EngineTable table;
    RunSteps(state, table, true);
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

void BM_PlainBulletStep(benchmark::State& state) {
    btAlignedAllocSetCustom(BulletAllocate, BulletFree);
    PlainTable table;
    RunSteps(state, table, false);
}
BENCHMARK(BM_PlainBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
