#pragma once
// A path of waypoints that enemy formations march along: the path object's direct active
// children, in sibling order. Positions are read from the waypoints at every call, so a moved
// waypoint is followed where it is now.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class UnitsPath : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> Points;
    /// Meant for archer formations.
    bool ArchersPath = false;
    /// Where the units of formations on this path appear instead of the level's spawn points.
    std::vector<engine::Ref<engine::Transform>> SpawnPoints;

    void Awake() override;
    /// Authoring refresh: collects the waypoints again.
    void OnValidate();

    /// The waypoint's position; past the last index, the last waypoint's.
    engine::Vector3 GetPosition(int actualPoint) const;
    /// The unit vector from waypoint actualPoint + 1 back to actualPoint (the last segment's for
    /// the last index and beyond): the formation faces back along the leg it walks.
    engine::Vector3 GetMoveDirection(int actualPoint) const;
    float GetWaitTime(int actualPoint) const;
    /// Authoring aid: reflects every waypoint across x = 0.
    void MirrorX();

    int LastIndex() const { return static_cast<int>(Points.size()) - 1; }

    static void Register(engine::TypeRegistry& types);

private:
    void CollectPoints();
};

}  // namespace game
