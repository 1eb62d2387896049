#pragma once
// Triangle meshes: the built-in shapes renderers use (each of unit size, centred on the origin,
// like common engines' primitives: a 1x1x1 box, a sphere of diameter 1, a cylinder and a capsule
// of height 2 and diameter 1 along Y, a 1x1 quad in the XY plane facing -Z, a cone of height 1
// and base diameter 1 along +Y). Faces are drawn from both sides, so winding does not matter.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Quad, Cone };

struct Mesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    /// The shared mesh of a built-in shape (built once).
    static const Mesh& Primitive(PrimitiveType type);

    static Mesh Box();
    static Mesh Sphere(int segments = 24, int rings = 16);
    static Mesh Cylinder(int segments = 24);
    static Mesh Capsule(int segments = 24, int rings = 8);
    static Mesh Quad();
    static Mesh Cone(int segments = 24);
};

}  // namespace engine
