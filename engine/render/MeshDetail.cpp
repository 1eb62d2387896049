#include "engine/render/MeshDetail.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr std::array<int, MeshDetail::RoundLevels> SegmentsAround = {24, 16, 12, 8};
// Rows from pole to pole of a sphere, and per cap of a capsule, keeping their steps close to
// the steps around.
constexpr std::array<int, MeshDetail::RoundLevels> SphereRings = {16, 10, 8, 6};
constexpr std::array<int, MeshDetail::RoundLevels> CapsuleRings = {8, 6, 4, 3};

bool IsRound(PrimitiveType shape) { return shape != PrimitiveType::Box && shape != PrimitiveType::Quad; }

// The widest circle a polygon of n sides stands in for within the tolerance: its sides fall
// r (1 - cos(pi / n)) inside it.
float LargestRadius(int segments) {
    return MeshDetail::TolerancePixels / (1.0f - std::cos(Mathf::PI / static_cast<float>(segments)));
}

Mesh Build(PrimitiveType shape, size_t level) {
    switch (shape) {
    case PrimitiveType::Sphere: return Mesh::Sphere(SegmentsAround[level], SphereRings[level]);
    case PrimitiveType::Cylinder: return Mesh::Cylinder(SegmentsAround[level]);
    case PrimitiveType::Capsule: return Mesh::Capsule(SegmentsAround[level], CapsuleRings[level]);
    case PrimitiveType::Cone: return Mesh::Cone(SegmentsAround[level]);
    case PrimitiveType::Box:
    case PrimitiveType::Quad: break;
    }
    return {};
}

float ColumnLength(const Matrix4x4& model, int column) {
    return std::sqrt(model(0, column) * model(0, column) + model(1, column) * model(1, column) + model(2, column) * model(2, column));
}

}  // namespace

int MeshDetail::Levels(PrimitiveType shape) { return IsRound(shape) ? RoundLevels : 1; }

int MeshDetail::Segments(int level) { return SegmentsAround[static_cast<size_t>(level)]; }

const Mesh& MeshDetail::Level(PrimitiveType shape, int level) {
    if (level == 0) return Mesh::Primitive(shape);
    // The coarser levels of the four round shapes, in the order of PrimitiveType.
    static const std::array<std::array<Mesh, RoundLevels - 1>, 4> coarser = [] {
        std::array<std::array<Mesh, RoundLevels - 1>, 4> meshes;
        const PrimitiveType round[] = {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule, PrimitiveType::Cone};
        for (size_t s = 0; s < 4; ++s)
            for (size_t l = 1; l < RoundLevels; ++l) meshes[s][l - 1] = Build(round[s], l);
        return meshes;
    }();
    size_t index = shape == PrimitiveType::Sphere ? 0 : shape == PrimitiveType::Cylinder ? 1 : shape == PrimitiveType::Capsule ? 2 : 3;
    return coarser[index][static_cast<size_t>(level - 1)];
}

int MeshDetail::LevelFor(PrimitiveType shape, float radiusPixels) {
    if (!IsRound(shape)) return 0;
    for (int level = RoundLevels - 1; level > 0; --level)
        if (radiusPixels <= LargestRadius(Segments(level))) return level;
    return 0;
}

float MeshDetail::Radius(PrimitiveType shape, const Matrix4x4& model) {
    switch (shape) {
    case PrimitiveType::Sphere:
    case PrimitiveType::Capsule: return 0.5f * std::max({ColumnLength(model, 0), ColumnLength(model, 1), ColumnLength(model, 2)});
    case PrimitiveType::Cylinder:
    case PrimitiveType::Cone: return 0.5f * std::max(ColumnLength(model, 0), ColumnLength(model, 2));
    case PrimitiveType::Box:
    case PrimitiveType::Quad: break;
    }
    return 0;
}

}  // namespace engine
