#pragma once
// Marks ground that agents walk on: a flat rectangle (Size y = 0) or a box whose top is walked
// on, centred at Center in the object's local space and placed by its transform. The navigation
// mesh is baked from every active walkable area when a scene loads.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

struct NavGeometry;
class TypeRegistry;

class NavMeshWalkable : public Component {
public:
    Vector3 Center;
    /// Local size; y = 0 makes a flat area.
    Vector3 Size{10.0f, 0.0f, 10.0f};

    /// Adds this area's triangles in world space.
    void AppendTo(NavGeometry& geometry) const;

    static void Register(TypeRegistry& types);
};

}  // namespace engine
