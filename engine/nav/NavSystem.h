#pragma once
// Navigation in the frame: bakes the mesh from the walkable areas and obstacles of the loaded
// scenes whenever a scene holding some loads or unloads, and after LateUpdate moves every
// enabled agent. Agents follow their own path corridors (string-pulled routes kept up to date as
// they move) and are kept from overlapping by a push between neighbours; see
// docs/performance.md for why this replaces a full crowd simulation.
#include "engine/nav/NavAgentGrid.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/runtime/EngineSystem.h"

#include <array>
#include <vector>

namespace engine {

class Engine;
class NavAgent;

class NavSystem : public EngineSystem {
public:
    static constexpr int kMaxPath = 256;

    explicit NavSystem(Engine& engine);

    /// Bakes the mesh again from every active walkable area and obstacle of the loaded scenes
    /// and puts every agent back on it, planning their routes again.
    void Rebuild() { Build(nullptr); }
    const NavMesh& Mesh() const { return _mesh; }
    const NavMeshSettings& Settings() const { return _settings; }
    /// Takes effect at the next bake.
    void SetSettings(const NavMeshSettings& settings) { _settings = settings; }
    /// Room for `agents` enabled agents at once, so that a frame allocates nothing up to that
    /// many (a level calls it with its largest crowd when it loads).
    void ReserveAgents(size_t agents);
    /// Moves the agents by `deltaTime` (AfterLateUpdate does it with the frame time).
    void StepAgents(float deltaTime);

    void AfterLateUpdate() override;
    void SceneLoaded(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;

private:
    friend class NavAgent;

    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    void Build(const Scene* leaving);
    void Separate();
    NavPolyRef* PathBuffer() { return _path.data(); }

    Engine& _engine;
    NavMeshSettings _settings;
    NavMesh _mesh;
    std::vector<NavAgent*> _agents;  // enabled agents, in the order they were enabled
    // What the push reads and writes of an agent, copied once a frame in the grid's cell order,
    // so that neighbours lie side by side.
    struct Neighbour {
        Vector3 at;  // where the agent's step takes it
        float radius;
        float halfHeight;
        int agent;  // index in _agents
        bool onMesh;
        int pushCount;
        Vector3 push;
    };

    // Separation buffers, reused every frame.
    std::vector<Vector3> _planned;  // per agent
    std::vector<Neighbour> _neighbours;
    std::vector<Vector3> _pushes;  // per agent
    NavAgentGrid _grid;
    std::array<NavPolyRef, kMaxPath> _path{};
};

}  // namespace engine
