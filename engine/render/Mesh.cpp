/*
 * Builds the primitive shapes by appending vertices and triangles to one mesh. Flat faces come
 * from a quad helper, round sides from sweeping a profile around Y, and end caps from a disc
 * helper. Each helper notes the vertex count before it appends and offsets its indices by it, so
 * parts can be added in any order. Parts never share vertices, which lets each keep its own
 * normals and texture coordinates.
 */
#include "engine/render/Mesh.h"

#include "engine/math/Mathf.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

// The corners must go round the outline, since the two triangles split it along a-c. A second quad
// starts at base 4 and gets indices 4, 5, 6, 4, 6, 7.
void AddQuad(Mesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    auto base = static_cast<uint32_t>(mesh.positions.size());
    for (const Vector3& p : {a, b, c, d}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
    }
    mesh.uvs.insert(mesh.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A ring band of a surface of revolution around Y: `profile` gives (radius, y, normal radius
// part, normal y part) for v from 0 (bottom) to 1 (top).
template <typename Profile>
void AddRevolution(Mesh& mesh, int segments, int rows, Profile profile, float vStart = 0, float vEnd = 1) {
    // Both `segments` and `rows` must be at least 1, as they are divisors below.
    auto base = static_cast<uint32_t>(mesh.positions.size());
    for (int row = 0; row <= rows; ++row) {
        float v = vStart + (vEnd - vStart) * static_cast<float>(row) / static_cast<float>(rows);
        auto [radius, y, nr, ny] = profile(v);
        // The last column repeats the first one's position with u = 1; without it the final strip
        // would run the texture backwards from u near 1 to 0.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float angle = u * 2.0f * Mathf::PI;
            float cx = std::cos(angle), cz = std::sin(angle);
            mesh.positions.emplace_back(radius * cx, y, radius * cz);
            // Normalising here lets a profile give just a direction, as the cone does with (1,
            // 0.5).
            mesh.normals.push_back(Vector3(nr * cx, ny, nr * cz).Normalized());
            mesh.uvs.emplace_back(u, v);
        }
    }
    auto stride = static_cast<uint32_t>(segments + 1);
    for (int row = 0; row < rows; ++row)
        for (int s = 0; s < segments; ++s) {
            // With 24 segments the stride is 25, so row 1, column 2 gives a = base + 27 and b =
            // base + 52, the vertex straight above it in the next row.
            uint32_t a = base + static_cast<uint32_t>(row) * stride + static_cast<uint32_t>(s);
            uint32_t b = a + stride;
            // Counter-clockwise seen from outside (left-handed, Y up).
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

void AddDisc(Mesh& mesh, int segments, float y, float radius, bool facingUp) {
    auto centre = static_cast<uint32_t>(mesh.positions.size());
    Vector3 normal(0, facingUp ? 1.0f : -1.0f, 0);
    mesh.positions.emplace_back(0, y, 0);
    mesh.normals.push_back(normal);
    mesh.uvs.emplace_back(0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        mesh.positions.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
        mesh.normals.push_back(normal);
        // Cuts a round piece out of the texture, its centre at (0.5, 0.5) and its rim touching the
        // edges.
        mesh.uvs.emplace_back(0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle));
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t a = centre + 1 + static_cast<uint32_t>(s);
        // The order swaps with the facing so that the triangle's winding agrees with the normal.
        if (facingUp) mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        else mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
    }
}

}  // namespace

const Mesh& Mesh::Primitive(PrimitiveType type) {
    // The order must match PrimitiveType, whose value is used as the index; a new shape needs an
    // entry in both and a larger array.
    static const std::array<Mesh, 6> meshes = {Box(), Sphere(), Cylinder(), Capsule(), Quad(), Cone()};
    return meshes[static_cast<size_t>(type)];
}

Mesh Mesh::Box() {
    Mesh mesh;
    const float h = 0.5f;
    AddQuad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front (-Z)
    AddQuad(mesh, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});      // back (+Z)
    AddQuad(mesh, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0}); // left
    AddQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});      // right
    AddQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});      // top
    AddQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0}); // bottom
    return mesh;
}

Mesh Mesh::Sphere(int segments, int rings) {
    Mesh mesh;
    AddRevolution(mesh, segments, rings, [](float v) {
        // Latitude from -90 to 90 degrees. The radius shrinks to about 0 at both ends, so the pole
        // rows collapse to a point and half their triangles have no area.
        float theta = (v - 0.5f) * Mathf::PI;
        float r = 0.5f * std::cos(theta), y = 0.5f * std::sin(theta);
        return std::array<float, 4>{r, y, std::cos(theta), std::sin(theta)};
    });
    return mesh;
}

Mesh Mesh::Cylinder(int segments) {
    Mesh mesh;
    AddRevolution(mesh, segments, 1, [](float v) { return std::array<float, 4>{0.5f, v * 2.0f - 1.0f, 1.0f, 0.0f}; });
    // The caps repeat the rim positions with vertical normals, which keeps the edge sharp instead
    // of shading it round.
    AddDisc(mesh, segments, 1.0f, 0.5f, true);
    AddDisc(mesh, segments, -1.0f, 0.5f, false);
    return mesh;
}

Mesh Mesh::Capsule(int segments, int rings) {
    Mesh mesh;
    // Bottom cap, side, top cap: hemispheres of radius 0.5 centred at y = -0.5 and y = 0.5.
    AddRevolution(mesh, segments, rings, [](float v) {
        // Runs from -90 degrees (y = -1) to 0 (y = -0.5), where radius and normal equal those of
        // the side's first row, so the join shades smoothly.
        float theta = (v - 1.0f) * 0.5f * Mathf::PI;
        return std::array<float, 4>{0.5f * std::cos(theta), -0.5f + 0.5f * std::sin(theta), std::cos(theta), std::sin(theta)};
    });
    // Each of the three parts runs v from 0 to 1, so a texture repeats three times from bottom to
    // top.
    AddRevolution(mesh, segments, 1, [](float v) { return std::array<float, 4>{0.5f, v - 0.5f, 1.0f, 0.0f}; });
    AddRevolution(mesh, segments, rings, [](float v) {
        float theta = v * 0.5f * Mathf::PI;
        return std::array<float, 4>{0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta), std::cos(theta), std::sin(theta)};
    });
    return mesh;
}

Mesh Mesh::Quad() {
    Mesh mesh;
    AddQuad(mesh, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return mesh;
}

Mesh Mesh::Cone(int segments) {
    Mesh mesh;
    // Also the y part of the side's normal: the side climbs by (-0.5, 1), and (1, 0.5) is at right
    // angles to it.
    const float slope = 0.5f;  // radius over height
    AddRevolution(mesh, segments, 1, [slope](float v) {
        return std::array<float, 4>{0.5f * (1.0f - v), v - 0.5f, 1.0f, slope};
    });
    // Only the base needs a cap, because the radius reaches 0 at v = 1.
    AddDisc(mesh, segments, -0.5f, 0.5f, false);
    return mesh;
}

}  // namespace engine
