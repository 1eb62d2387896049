/*
 * Gathers geometry from the running scenes, bakes it into one shared mesh and steps the enabled
 * agents over it. Loading and unloading scenes lead to the same Build, which afterwards places the
 * agents again or takes them off the mesh. A frame step runs in passes over all agents: follow the
 * transform, steer, separate, move. Separation works on the positions the agents plan to reach and
 * leaves one push per agent, in the order of _agents, for the final move.
 */
#include "engine/nav/NavSystem.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshWalkable.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Share of an overlap undone per frame: a little short of all of it keeps crowds from
// bouncing.
constexpr float kPushShare = 0.7f;

template <typename T> bool HasActive(const SceneObject& object) {
    for (T* component : object.GetComponents<T>())
        if (component->IsActiveAndEnabled()) return true;
    return false;
}

// Obstacles count on their own, because a scene without any ground can still cut holes into the
// ground of another.
bool HoldsNavigationGeometry(const Scene& scene) {
    for (SceneObject* object : scene.AllObjects())
        if (HasActive<NavMeshWalkable>(*object) || HasActive<NavMeshObstacle>(*object)) return true;
    return false;
}

}  // namespace

NavSystem::NavSystem(Engine& engine) : _engine(engine) {}

void NavSystem::AfterLateUpdate() { StepAgents(Time::DeltaTime()); }

void NavSystem::SceneLoaded(Scene& scene) {
    if (HoldsNavigationGeometry(scene)) Build(nullptr);
}

void NavSystem::SceneUnloading(Scene& scene) {
    if (HoldsNavigationGeometry(scene)) Build(&scene);
}

// `leaving` is a scene to skip although it may still be listed as loaded; null skips none.
void NavSystem::Build(const Scene* leaving) {
    NavGeometry geometry;
    for (const auto& scene : _engine.Scenes().LoadedScenes()) {
        if (scene.get() == leaving || !scene->IsRunning()) continue;
        for (SceneObject* object : scene->AllObjects()) {
            for (NavMeshWalkable* walkable : object->GetComponents<NavMeshWalkable>())
                if (walkable->IsActiveAndEnabled()) walkable->AppendTo(geometry);
            for (NavMeshObstacle* obstacle : object->GetComponents<NavMeshObstacle>())
                if (obstacle->IsActiveAndEnabled()) obstacle->AppendTo(geometry);
        }
    }
    // Obstacles without any walkable ground also end up here, leaving no mesh.
    if (geometry.triangles.empty()) _mesh.Clear();
    else _mesh.Build(geometry, _settings);
    for (NavAgent* agent : _agents) {
        if (_mesh.IsBuilt()) agent->PlaceAt(agent->GetTransform().Position());
        else agent->LeaveMesh();
    }
}

void NavSystem::AddAgent(NavAgent& agent) {
    _agents.push_back(&agent);
    if (_mesh.IsBuilt()) agent.PlaceAt(agent.GetTransform().Position());
}

void NavSystem::ReserveAgents(size_t agents) {
    _agents.reserve(agents);
    _planned.reserve(agents);
    _neighbours.reserve(agents);
    _pushes.reserve(agents);
    _grid.Reserve(agents);
}

void NavSystem::RemoveAgent(NavAgent& agent) { std::erase(_agents, &agent); }

// Each pass finishes for all agents before the next begins: Separate needs everyone's planned
// step, and nobody may move before all pushes are known.
void NavSystem::StepAgents(float deltaTime) {
    if (deltaTime <= 0.0f || !_mesh.IsBuilt()) return;
    for (NavAgent* agent : _agents) agent->FollowTransform();
    for (NavAgent* agent : _agents) agent->Steer(deltaTime);
    Separate();
    for (size_t i = 0; i < _agents.size(); ++i) _agents[i]->Move(_pushes[i], deltaTime);
}

void NavSystem::Separate() {
    const size_t count = _agents.size();
    // Filled before the early return below, since StepAgents reads one push per agent in any case.
    _pushes.assign(count, Vector3{});
    _planned.resize(count);
    float widest = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const NavAgent& agent = *_agents[i];
        _planned[i] = agent._position + agent._step;
        widest = std::max(widest, agent.Radius);
    }
    if (widest <= 0.0f) return;
    // A cell is as wide as the largest possible reach of a pair. With radii 0.5 and 0.3 the cell
    // is 1.0 and the pair's reach 0.8.
    _grid.Build(_planned, _mesh.BoundsMin(), _mesh.BoundsMax(), 2.0f * widest);
    _neighbours.clear();
    // The pair callback's p and q index this sorted copy, not _agents; the stored index leads back
    // to the agent.
    for (const int index : _grid.Sorted()) {
        const NavAgent& agent = *_agents[static_cast<size_t>(index)];
        _neighbours.push_back({_planned[static_cast<size_t>(index)], agent.Radius, 0.5f * agent.Height, index,
                               agent._onMesh, 0, Vector3{}});
    }

    _grid.ForEachPair([&](int p, int q) {
        Neighbour* a = &_neighbours[static_cast<size_t>(p)];
        Neighbour* b = &_neighbours[static_cast<size_t>(q)];
        if (!a->onMesh || !b->onMesh) return;
        if (a->agent > b->agent) std::swap(a, b);  // the pair's push is the same whichever comes first
        Vector3 apart = b->at - a->at;
        // Agents on different floors do not push: two of height 2 ignore each other once their
        // planned positions are 2 or more apart vertically.
        if (std::abs(apart.y) >= a->halfHeight + b->halfHeight) return;
        apart.y = 0.0f;
        const float reach = a->radius + b->radius;
        const float distanceSquared = apart.SqrMagnitude();
        if (distanceSquared >= reach * reach) return;
        const float distance = std::sqrt(distanceSquared);
        // Agents on the same spot part along a direction fixed by the pair.
        const float angle = static_cast<float>(a->agent * 7 + b->agent * 13);
        const Vector3 normal = distance > 1e-4f ? apart / distance : Vector3{std::cos(angle), 0.0f, std::sin(angle)};
        // Each side takes half the share: radii of 0.5 at distance 0.8 overlap by 0.2, so each
        // moves 0.07 and 0.06 of overlap remains.
        const Vector3 push = normal * ((reach - distance) * 0.5f * kPushShare);
        a->push -= push;
        b->push += push;
        ++a->pushCount;
        ++b->pushCount;
    });
    // Several neighbours share one push, so a packed crowd spreads instead of jumping apart.
    for (const Neighbour& neighbour : _neighbours)
        _pushes[static_cast<size_t>(neighbour.agent)] =
            neighbour.pushCount > 1 ? neighbour.push / static_cast<float>(neighbour.pushCount) : neighbour.push;
}

}  // namespace engine
