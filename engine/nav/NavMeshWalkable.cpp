#include "engine/nav/NavMeshWalkable.h"

#include "engine/nav/NavGeometry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <utility>

namespace engine {

void NavMeshWalkable::AppendTo(NavGeometry& geometry) const {
    const Transform& transform = GetTransform();
    const Vector3 half = Size * 0.5f;
    const bool flat = Size.y == 0.0f;
    // A mirroring transform turns faces inside out; Recast judges walkability by winding.
    const Matrix4x4 toWorld = transform.LocalToWorldMatrix();
    const bool mirrored = Vector3::Dot(toWorld.MultiplyVector({1, 0, 0}),
                                       Vector3::Cross(toWorld.MultiplyVector({0, 1, 0}), toWorld.MultiplyVector({0, 0, 1}))) < 0.0f;

    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.0f, -1.0f}) {
            if (flat && (axis != 1 || side < 0)) continue;
            // u x v points out of the face (Recast's winding for an upward face).
            Vector3 normal, u, v;
            normal[axis] = side;
            u[(axis + 1) % 3] = half[(axis + 1) % 3];
            v[(axis + 2) % 3] = half[(axis + 2) % 3];
            if (side < 0) std::swap(u, v);
            const Vector3 middle = Center + Vector3::Scale(normal, half);
            Vector3 a = toWorld.MultiplyPoint3x4(middle - u - v);
            Vector3 b = toWorld.MultiplyPoint3x4(middle + u - v);
            Vector3 c = toWorld.MultiplyPoint3x4(middle + u + v);
            Vector3 d = toWorld.MultiplyPoint3x4(middle - u + v);
            bool flip = mirrored;
            if (flat) flip = Vector3::Cross(b - a, c - a).y < 0.0f;  // a flat area is walked on either side
            if (flip) std::swap(b, d);
            geometry.AddTriangle(a, b, c);
            geometry.AddTriangle(a, c, d);
        }
    }
}

void NavMeshWalkable::Register(TypeRegistry& types) {
    types.Component<NavMeshWalkable>("NavMeshWalkable").Field("Center", &NavMeshWalkable::Center).Field("Size", &NavMeshWalkable::Size);
}

}  // namespace engine
