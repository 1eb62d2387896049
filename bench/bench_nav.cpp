// Navigation: baking a 40 x 70 table, and one update of 300 soldiers crossing it in formation,
// against DetourCrowd moving the same soldiers on the same mesh (with and without its velocity
// sampling avoidance). "allocs" counts heap allocations per update, Detour's own included.
#include <benchmark/benchmark.h>

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshWalkable.h"
#include "engine/nav/NavSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include "bench/support/ScratchFolder.h"
#include "bench/support/CountingAllocator.h"

namespace {

using bench_support::allocations;

// Detour allocates through its own hook, not operator new.
void* DetourAlloc(size_t size, dtAllocHint) {
    // Shares the counter that the "allocs" figures read before and after the measured loop, so
    // Detour's blocks count there too.
    ++allocations;
    return std::malloc(size);
}
void DetourFree(void* p) { std::free(p); }

}  // namespace

namespace {

using engine::Vector3;

constexpr int kSoldiers = 300;
constexpr int kColumns = 20;
constexpr float kSpacing = 1.5f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMarch = 42.0f;  // formation start to goal, along Z

// The table: 40 x 70 with a row of bumpers across the middle and a few more further down.
const std::vector<std::pair<Vector3, Vector3>> kBumpers = {
    {{-12, 1, 0}, {3, 2, 3}}, {{-4, 1, 0}, {3, 2, 3}}, {{4, 1, 0}, {3, 2, 3}},  {{12, 1, 0}, {3, 2, 3}},
    {{-8, 1, 12}, {2, 2, 2}}, {{8, 1, 12}, {2, 2, 2}}, {{0, 1, -14}, {4, 2, 2}}, {{-16, 1, 20}, {2, 2, 6}},
};

// Rows of 20 centred on x = 0, filled from the low-Z end; the integer division picks the row. Slot
// 0 is (-14.25, 0, -32) and slot 299, column 19 of row 14, is (14.25, 0, -11). With kMarch added
// the goals span z 10 to 31, still inside the table's edge at 35.
Vector3 Slot(int i) {
    const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f) * kSpacing;
    const float z = -32.0f + static_cast<float>(i / kColumns) * kSpacing;
    return {x, 0, z};
}
// Soldiers march up the table and back, each to its own place in the formation.
Vector3 Goal(int i, bool up) { return up ? Slot(i) + Vector3{0, 0, kMarch} : Slot(i); }

// Two triangles make the 40 x 70 floor, both wound so that their normals point up (+Y).
engine::NavGeometry TableGeometry() {
    engine::NavGeometry geometry;
    geometry.AddTriangle({-20, 0, -35}, {-20, 0, 35}, {20, 0, -35});
    geometry.AddTriangle({20, 0, -35}, {-20, 0, 35}, {20, 0, 35});
    for (const auto& [center, size] : kBumpers) {
        std::array<Vector3, 8> corners;
        // Each bit of c picks a side: bit 0 for x, bit 1 for y, bit 2 for z. For the bumper at
        // (-12, 1, 0) of size (3, 2, 3), c = 5 gives +x, -y, +z, the corner (-10.5, 0, 1.5).
        for (int c = 0; c < 8; ++c)
            corners[static_cast<size_t>(c)] = center + Vector3{size.x * (c & 1 ? 0.5f : -0.5f), size.y * (c & 2 ? 0.5f : -0.5f),
                                                               size.z * (c & 4 ? 0.5f : -0.5f)};
        geometry.obstacles.push_back(corners);
    }
    return geometry;
}

void BM_NavMeshBuild40x70(benchmark::State& state) {
    const engine::NavGeometry geometry = TableGeometry();
    engine::NavMeshBuilder builder;
    for (auto _ : state) {
        auto tile = builder.Build(geometry, engine::NavMeshSettings{});
        benchmark::DoNotOptimize(tile.data());
    }
    // Read after the loop, so it describes the last build; each iteration bakes the same geometry
    // with the same settings.
    state.counters["polygons"] = builder.PolygonCount();
}
BENCHMARK(BM_NavMeshBuild40x70)->Unit(benchmark::kMillisecond);

// The engine's agents, in a headless engine with the table as a scene.
class AgentWorld {
public:
    AgentWorld()
        : _folder("nav"),
          _engine(_folder.Settings()),
          _nav(*_engine.GetSystem<engine::NavSystem>()) {
        engine::Scene& scene = _engine.Scenes().GetActiveScene();
        scene.CreateObject("Table").AddComponent<engine::NavMeshWalkable>()->Size = {40, 0, 70};
        for (const auto& [center, size] : kBumpers) {
            engine::SceneObject& bumper = scene.CreateObject("Bumper");
            bumper.GetTransform().SetPosition(center);
            bumper.AddComponent<engine::NavMeshObstacle>()->Size = size;
        }
        // Baked once the walkable area and the bumpers are in the scene, and before any agent is
        // given a destination on the mesh.
        _nav.Rebuild();
        for (int i = 0; i < kSoldiers; ++i) {
            engine::SceneObject& soldier = scene.CreateObject("Soldier");
            soldier.GetTransform().SetPosition(Slot(i));
            engine::NavAgent* agent = soldier.AddComponent<engine::NavAgent>();
            agent->Radius = 0.5f;
            agent->SetDestination(Goal(i, true));
            _agents.push_back(agent);
        }
        _up.assign(kSoldiers, true);
    }

    // Steps the navigation system alone rather than a whole engine frame, so the other systems
    // stay out of the timing. A soldier within 0.1 of its goal is sent to the other end: soldier
    // 0, arriving at z = 10, next heads for z = -32.
    void Update() {
        _nav.StepAgents(kFrame);
        for (int i = 0; i < kSoldiers; ++i) {
            if (_agents[static_cast<size_t>(i)]->RemainingDistance() > 0.1f) continue;
            _up[static_cast<size_t>(i)] = !_up[static_cast<size_t>(i)];
            _agents[static_cast<size_t>(i)]->SetDestination(Goal(i, _up[static_cast<size_t>(i)]));
        }
    }

private:
    // Declaration order matters: the engine is built from the folder's settings and _nav is a
    // reference obtained from the engine, so each must follow what it depends on. Destruction runs
    // in reverse, ending the engine before its folder.
    engine::LogCapture _quiet;
    bench_support::ScratchFolder _folder;
    engine::Engine _engine;
    engine::NavSystem& _nav;
    std::vector<engine::NavAgent*> _agents;
    std::vector<bool> _up;
};

void BM_NavAgents300(benchmark::State& state) {
    AgentWorld world;
    for (int i = 0; i < 120; ++i) world.Update();  // under way, buffers grown
    // Sampled after the warm-up, so the allocations of setting up the world and growing its
    // buffers are left out of the average.
    const long before = allocations;
    for (auto _ : state) world.Update();
    state.counters["allocs"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kSoldiers);
}
BENCHMARK(BM_NavAgents300)->Unit(benchmark::kMicrosecond);

// The same march with DetourCrowd on a mesh baked from the same geometry.
void BM_DetourCrowd300(benchmark::State& state) {
    const bool avoidance = state.range(0) != 0;
    std::vector<unsigned char> tile = engine::NavMeshBuilder().Build(TableGeometry(), engine::NavMeshSettings{});
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh(dtAllocNavMesh(), dtFreeNavMesh);
    // Flags of 0 leave the tile data owned by the vector, and the mesh keeps pointing into it. The
    // vector is therefore declared before the mesh, so that it is destroyed after it, and must not
    // be changed meanwhile.
    mesh->init(tile.data(), static_cast<int>(tile.size()), 0);
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    crowd->init(kSoldiers, 0.5f, mesh.get());
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    const dtQueryFilter* filter = crowd->getFilter(0);
    const float extents[3] = {2, 4, 2};

    // Detour needs a polygon as well as a position for a move target, so the goal is first snapped
    // to the nearest polygon found within the extents, which are half sizes: 2 sideways and 4 up
    // or down.
    auto target = [&](int index, const Vector3& goal) {
        const float at[3] = {goal.x, goal.y, goal.z};
        dtPolyRef poly = 0;
        float nearest[3];
        query->findNearestPoly(at, extents, filter, &poly, nearest);
        crowd->requestMoveTarget(index, poly, nearest);
    };
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    // With a radius of 0.5 this looks for neighbours within 6 units, and the next line gives a
    // path optimization range of 15.
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    // Both cases share the path-following flags. Separation is switched along with avoidance, so
    // separationWeight has no effect in the case without it.
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         (avoidance ? DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION : 0);
    params.obstacleAvoidanceType = 3;  // the sample's high quality setting
    std::vector<bool> up(kSoldiers, true);
    for (int i = 0; i < kSoldiers; ++i) {
        const Vector3 start = Slot(i);
        const float at[3] = {start.x, start.y, start.z};
        // The returned index is ignored: agents take the first free slot of an empty crowd sized
        // for kSoldiers, so agent i gets index i, which target and update rely on.
        crowd->addAgent(at, &params);
        target(i, Goal(i, true));
    }
    auto update = [&] {
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < kSoldiers; ++i) {
            const dtCrowdAgent* agent = crowd->getAgent(i);
            const Vector3 goal = Goal(i, up[static_cast<size_t>(i)]);
            // Arrival is measured on the ground plane, from x and z only, so a height difference
            // between the mesh and the goal does not count.
            if (std::hypot(agent->npos[0] - goal.x, agent->npos[2] - goal.z) > 0.6f) continue;
            up[static_cast<size_t>(i)] = !up[static_cast<size_t>(i)];
            target(i, Goal(i, up[static_cast<size_t>(i)]));
        }
    };
    // The same 120 updates, 2 simulated seconds, as BM_NavAgents300 runs before it starts
    // measuring.
    for (int i = 0; i < 120; ++i) update();
    const long before = allocations;
    for (auto _ : state) update();
    state.counters["allocs"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kSoldiers);
}
BENCHMARK(BM_DetourCrowd300)->ArgName("avoidance")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before any benchmark can make Detour allocate: a block has to be freed by the partner of
    // the function that allocated it, and earlier blocks would go uncounted. This call is why the
    // file has its own main instead of BENCHMARK_MAIN.
    dtAllocSetCustom(DetourAlloc, DetourFree);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over ends the program with
    // status 1 before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
