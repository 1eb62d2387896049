#pragma once
// A box cut out of the navigation mesh (a bumper, a building): agents path around it, widened
// by the agent radius, and a destination inside it ends at the nearest point outside. Center
// and Size are in the object's local space. Obstacles are read when the mesh is baked.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

struct NavGeometry;
class TypeRegistry;

class NavMeshObstacle : public Component {
public:
    Vector3 Center;
    Vector3 Size{1.0f, 1.0f, 1.0f};

    /// Adds this box's world-space corners.
    void AppendTo(NavGeometry& geometry) const;

    static void Register(TypeRegistry& types);
};

}  // namespace engine
