#pragma once
// Walks its object over the navigation mesh to a destination. The agent steers along the
// shortest route at up to Speed, speeding up and braking at Acceleration, turns its object
// towards its motion at AngularSpeed, and stops StoppingDistance short of the destination. A
// destination off the mesh is replaced by the nearest point on it, an unreachable one by the
// nearest point the agent can reach; Destination() reports the point actually walked to.
// Agents move their transforms after LateUpdate. Moving the transform from outside places the
// agent there (on the nearest mesh point) and keeps its destination.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

class dtPathCorridor;

namespace engine {

class NavSystem;
class TypeRegistry;

class NavAgent : public Component {
public:
    NavAgent();
    ~NavAgent() override;

    float Speed = 3.5f;             // units per second
    float Acceleration = 8.0f;      // units per second squared
    float AngularSpeed = 120.0f;    // degrees per second
    float StoppingDistance = 0.0f;  // along the route
    float Radius = 0.5f;            // keeps agents apart
    float Height = 2.0f;            // agents overlap only within each other's height

    /// Plans a route from the agent's place. False when the agent is disabled or off the mesh.
    bool SetDestination(const Vector3& target);
    /// The end of the current route (the agent's own place when it has none).
    Vector3 Destination() const { return _hasPath ? _destination : _position; }
    /// Length of the route still ahead, on the ground plane (0 without a route).
    float RemainingDistance() const { return _hasPath ? _remaining : 0.0f; }
    Vector3 Velocity() const { return _velocity; }
    /// A route is held from SetDestination until the agent is disabled; it stays after arrival.
    bool HasPath() const { return _hasPath; }
    /// Routes are planned at once, so a request is never left pending.
    bool PathPending() const { return false; }
    bool IsStopped() const { return _isStopped; }
    /// A stopped agent stands still and keeps its route.
    void SetIsStopped(bool stopped);
    /// Moves the agent at once to the mesh point nearest to `position`, keeping its destination.
    bool Warp(const Vector3& position);
    bool IsOnNavMesh() const { return _onMesh; }

    void OnEnable() override;
    void OnDisable() override;

    static void Register(TypeRegistry& types);

private:
    friend class NavSystem;
    static constexpr int kMaxCorners = 4;  // route corners looked at ahead

    // Frame work, driven by NavSystem in this order.
    void FollowTransform();
    void Steer(float deltaTime);
    void Move(const Vector3& push, float deltaTime);

    void PlaceAt(const Vector3& position);
    void LeaveMesh() { _onMesh = false; }
    bool PlanRoute();
    /// Finds the next corners of the route (three floats each) and measures what is left.
    int MeasureRoute(float* corners);
    void WriteTransform(float maxTurnDegrees);

    NavSystem* _system = nullptr;
    std::unique_ptr<dtPathCorridor> _corridor;
    bool _onMesh = false;
    bool _hasPath = false;
    bool _isStopped = false;
    bool _finalLeg = false;     // the next corner is the route's end
    Vector3 _position;          // on the mesh
    Vector3 _velocity;
    Vector3 _step;              // this frame's planned move
    Vector3 _requested;         // the destination as asked, planned again after a warp or rebuild
    Vector3 _destination;       // the route's end
    float _remaining = 0.0f;
    // What the last MeasureRoute found, while the corridor and the position have not changed
    // since (a standing agent measures the same route every frame).
    bool _routeMeasured = false;
    int _cornerCount = 0;
    Vector3 _nextCorner;
    uint64_t _transformVersion = 0;
};

}  // namespace engine
