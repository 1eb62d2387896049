#pragma once
// World-space input of a navigation mesh build: the triangles of the walkable areas (Recast
// keeps those facing up, by winding and slope) and the boxes that obstacles cut out of them.
#include "engine/math/Vector3.h"

#include <array>
#include <vector>

namespace engine {

struct NavGeometry {
    std::vector<float> vertices;            // x, y, z per vertex
    std::vector<int> triangles;             // three vertex indices per triangle
    std::vector<std::array<Vector3, 8>> obstacles;  // corners of each obstacle box

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
        const int first = static_cast<int>(vertices.size() / 3);
        for (const Vector3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
        triangles.insert(triangles.end(), {first, first + 1, first + 2});
    }
};

}  // namespace engine
