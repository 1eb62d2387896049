/*
 * Turns a local box into eight world-space corners for the bake. Keeping the corners, not an
 * axis-aligned box, preserves the rotation.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavGeometry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

void NavMeshObstacle::AppendTo(NavGeometry& geometry) const {
    const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the side on x, y and z: i = 5 gives (0.5, -0.5, 0.5).
        const Vector3 sign{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        corners[static_cast<size_t>(i)] = toWorld.MultiplyPoint3x4(Center + Vector3::Scale(sign, Size));
    }
    geometry.obstacles.push_back(corners);
}

void NavMeshObstacle::Register(TypeRegistry& types) {
    types.Component<NavMeshObstacle>("NavMeshObstacle").Field("Center", &NavMeshObstacle::Center).Field("Size", &NavMeshObstacle::Size);
}

}  // namespace engine
