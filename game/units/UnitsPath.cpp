/*
 * Keeps a list of waypoint transforms and answers where each stands and which way a leg runs,
 * clamping indices past the end so that a formation that has finished can still ask.
 */
#include "game/units/UnitsPath.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/core/MathHelper.h"
#include "game/core/TransformExtensions.h"

#include <algorithm>

namespace game {

void UnitsPath::Awake() { CollectPoints(); }

void UnitsPath::OnValidate() { CollectPoints(); }

void UnitsPath::CollectPoints() {
    Points.clear();
    for (engine::Transform* child : TransformExtensions::GetFirstChildren(GetTransform(), false))
        Points.emplace_back(child);
}

engine::Vector3 UnitsPath::GetPosition(int actualPoint) const {
    return Points[static_cast<size_t>(std::min(actualPoint, LastIndex()))]->Position();
}

engine::Vector3 UnitsPath::GetMoveDirection(int actualPoint) const {
    // Needs at least two waypoints. With four, index 3 is clamped to 2, so the last leg, from 2 to
    // 3, also gives the direction at its end.
    const int from = std::min(actualPoint, LastIndex() - 1);
    return -MathHelper::DirectionTo(GetPosition(from), GetPosition(from + 1));
}

float UnitsPath::GetWaitTime(int /*actualPoint*/) const { return 0.0f; }

void UnitsPath::MirrorX() {
    for (const engine::Ref<engine::Transform>& point : Points) {
        engine::Vector3 position = point->Position();
        // Works on world positions: a waypoint at x = 3 moves to x = -3, and a second call puts it
        // back.
        point->SetPosition({-position.x, position.y, position.z});
    }
}

void UnitsPath::Register(engine::TypeRegistry& types) {
    types.Component<UnitsPath>("UnitsPath")
        .Field("Points", &UnitsPath::Points)
        .Field("ArchersPath", &UnitsPath::ArchersPath)
        .Field("SpawnPoints", &UnitsPath::SpawnPoints)
        .Method("OnValidate", &UnitsPath::OnValidate)
        .Method("MirrorX", &UnitsPath::MirrorX);
}

}  // namespace game
