/*
 * Walks an agent along its route in three steps a frame: FollowTransform picks up outside moves,
 * Steer turns the distance left into a velocity and a step, and Move sends that step plus a push
 * through the Detour corridor. The corridor holds the route and _position mirrors its start.
 * Changing either must clear _routeMeasured, or Steer goes on using old corners. OnEnable has to
 * run before the other steps, since it sets the system and creates the corridor.
 */
#include "engine/nav/NavAgent.h"

#include "engine/log/Log.h"
#include "engine/nav/NavSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Within this of its stopping point an agent has arrived.
constexpr float kArrived = 1e-3f;

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}
float FlatDistance(const Vector3& a, const Vector3& b) { return Flat(b - a).Magnitude(); }
Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

NavAgent::NavAgent() = default;
// Defined here because the header only declares dtPathCorridor, and deleting the corridor needs
// the full type.
NavAgent::~NavAgent() = default;

void NavAgent::OnEnable() {
    // The corridor outlives disabling, so its path buffer is allocated only on the first enable.
    if (!_corridor) {
        _corridor = std::make_unique<dtPathCorridor>();
        _corridor->init(NavSystem::kMaxPath);
    }
    _system = Engine::Current().GetSystem<NavSystem>();
    assert(_system && "navigation is not installed");
    _system->AddAgent(*this);
}

// Drops the route but leaves _isStopped as it was, so an agent stopped before disabling is still
// stopped afterwards.
void NavAgent::OnDisable() {
    _system->RemoveAgent(*this);
    _onMesh = false;
    _hasPath = false;
    _velocity = {};
}

bool NavAgent::SetDestination(const Vector3& target) {
    if (!IsActiveAndEnabled() || !_onMesh) {
        LogWarning("SetDestination on '{}': the agent is disabled or not on a navigation mesh", GetSceneObject().Name());
        return false;
    }
    _hasPath = false;  // moved from outside, the agent is placed without planning the old route
    // The route must start from where the transform is now, not from where the last frame left the
    // agent.
    FollowTransform();
    _requested = target;
    return PlanRoute();
}

void NavAgent::SetIsStopped(bool stopped) {
    _isStopped = stopped;
    if (stopped) _velocity = {};
}

bool NavAgent::Warp(const Vector3& position) {
    if (!IsActiveAndEnabled() || !_system->Mesh().IsBuilt()) return false;
    PlaceAt(position);
    return _onMesh;
}

void NavAgent::PlaceAt(const Vector3& position) {
    NavPolyRef poly = 0;
    Vector3 nearest;
    if (!_system->Mesh().FindNearest(position, poly, nearest)) {
        _onMesh = false;
        return;
    }
    const float at[3] = {nearest.x, nearest.y, nearest.z};
    _routeMeasured = false;
    // The corridor and _position must be set before PlanRoute, which starts its search from both.
    _corridor->reset(poly, at);
    _position = nearest;
    _velocity = {};
    _onMesh = true;
    // A turn limit of 0 keeps the object's rotation.
    WriteTransform(0.0f);
    // Plans towards _requested rather than the old _destination, so a point that was out of reach
    // before may now be reached.
    if (_hasPath) PlanRoute();
}

bool NavAgent::PlanRoute() {
    const NavMesh& mesh = _system->Mesh();
    NavPolyRef target = 0;
    Vector3 targetPoint, end;
    int count = 0;
    if (mesh.FindNearest(_requested, target, targetPoint))
        count = mesh.FindPath(_corridor->getFirstPoly(), _position, target, targetPoint, _system->PathBuffer(),
                              NavSystem::kMaxPath, end);
    _hasPath = count > 0;
    _routeMeasured = false;
    if (!_hasPath) return false;
    const float endPoint[3] = {end.x, end.y, end.z};
    // setCorridor copies the polygons, so the system's path buffer can be reused straight away.
    _corridor->setCorridor(endPoint, _system->PathBuffer(), count);
    _destination = end;
    float corners[kMaxCorners * 3];
    // Makes RemainingDistance correct before the next Steer. The corners are dropped and
    // _routeMeasured stays false, so Steer measures again.
    MeasureRoute(corners);
    return true;
}

void NavAgent::FollowTransform() {
    if (!_onMesh) return;
    const Transform& transform = GetTransform();
    // An equal version means the last write was the agent's own, from WriteTransform.
    if (transform.Version() == _transformVersion) return;
    const Vector3 at = transform.Position();
    // The limit is a squared length: 1e-8 means 0.0001 units.
    if ((at - _position).SqrMagnitude() < 1e-8f) {
        _transformVersion = transform.Version();  // only turned
        return;
    }
    PlaceAt(at);
}

int NavAgent::MeasureRoute(float* corners) {
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const int count = _corridor->findCorners(corners, flags, polys, kMaxCorners, &_system->Mesh().Query(),
                                             &_system->Mesh().Filter());
    const bool endInSight = count > 0 && (flags[count - 1] & DT_STRAIGHTPATH_END);
    // Without corners the agent is practically at the end, which counts as the final leg too.
    _finalLeg = count == 0 || (count == 1 && endInSight);
    Vector3 from = _position;
    _remaining = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = ToVector(corners + 3 * i);
        _remaining += FlatDistance(from, corner);
        from = corner;
    }
    // Past the last corner found, the rest counts as a straight line. With corners adding up to 12
    // units and the destination 8 beyond the last, _remaining is 20, even if the route bends
    // there.
    if (!endInSight) _remaining += FlatDistance(from, _destination);
    return count;
}

void NavAgent::Steer(float deltaTime) {
    // Cleared first, so that after an early return Move applies the push alone.
    _step = {};
    if (!_onMesh || !_hasPath) {
        _velocity = {};
        return;
    }
    if (!_routeMeasured) {
        float corners[kMaxCorners * 3];
        _cornerCount = MeasureRoute(corners);
        if (_cornerCount > 0) _nextCorner = ToVector(corners);
        _routeMeasured = true;
    }
    const Vector3 next = _cornerCount > 0 ? _nextCorner : _destination;

    const float brake = _remaining - StoppingDistance;
    if (_isStopped || brake <= kArrived) {
        _velocity = {};
        return;
    }
    const Vector3 direction = Flat(next - _position).Normalized();
    // Full speed until the stopping point comes within braking distance.
    const float acceleration = std::max(Acceleration, 0.0f);
    // From v² = 2·a·d, the highest speed that can still brake in time. At acceleration 8, 0.25
    // units left allow 2 units per second, while 1 unit allows 4, which the default Speed caps at
    // 3.5.
    const float speed = std::min(Speed, std::sqrt(2.0f * acceleration * brake));
    // Limits the change of the whole vector, so turning a corner uses up acceleration as well.
    _velocity = Vector3::MoveTowards(_velocity, direction * speed, acceleration * deltaTime);
    _step = _velocity * deltaTime;
    // At 0.89 units per second a 0.1 s frame would cover 0.089 units; with 0.05 left the step is
    // cut to 0.05.
    if (_step.Magnitude() >= brake) _step = direction * brake;  // lands on the stopping point
}

void NavAgent::Move(const Vector3& push, float deltaTime) {
    const Vector3 offset = _step + push;
    // A standing agent leaves its transform alone (and its version, which others watch).
    if (!_onMesh || offset.SqrMagnitude() == 0.0f) return;
    const Vector3 goal = _position + offset;
    const float to[3] = {goal.x, goal.y, goal.z};
    _routeMeasured = false;
    // The corridor slides the move along the mesh and may stop short of the goal, so the position
    // is read back from it.
    _corridor->movePosition(to, &_system->Mesh().Query(), &_system->Mesh().Filter());
    const Vector3 moved = ToVector(_corridor->getPos());
    // A cheap update until Steer measures again: exact on the final leg, otherwise less the
    // distance just covered.
    if (_hasPath)
        _remaining = _finalLeg ? FlatDistance(moved, _destination) : std::max(0.0f, _remaining - FlatDistance(_position, moved));
    _position = moved;
    WriteTransform(AngularSpeed * deltaTime);
}

void NavAgent::WriteTransform(float maxTurnDegrees) {
    Transform& transform = GetTransform();
    Quaternion rotation = transform.Rotation();
    const Vector3 heading = Flat(_velocity);
    // Below about 0.001 units per second the velocity gives no usable heading, so the object keeps
    // its facing.
    if (maxTurnDegrees > 0.0f && heading.SqrMagnitude() > 1e-6f)
        rotation = Quaternion::RotateTowards(rotation, Quaternion::LookRotation(heading), maxTurnDegrees);
    transform.SetPositionAndRotation(_position, rotation);
    // Read after the write; otherwise FollowTransform would take the agent's own move for an
    // outside one.
    _transformVersion = transform.Version();
}

void NavAgent::Register(TypeRegistry& types) {
    types.Component<NavAgent>("NavAgent")
        .Field("Speed", &NavAgent::Speed)
        .Field("Acceleration", &NavAgent::Acceleration)
        .Field("AngularSpeed", &NavAgent::AngularSpeed)
        .Field("StoppingDistance", &NavAgent::StoppingDistance)
        .Field("Radius", &NavAgent::Radius)
        .Field("Height", &NavAgent::Height);
}

}  // namespace engine
