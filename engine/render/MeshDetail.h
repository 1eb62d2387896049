#pragma once
// Levels of detail of the built-in shapes, for drawing: the round ones (sphere, cylinder,
// capsule, cone) also come with fewer segments around their axis, for when they are small on
// screen. A level is used only while its outline strays from the true circle by at most a third
// of a pixel, so a shape looks the same at any size; up close it is the full mesh
// (Mesh::Primitive). The box and the quad have one level. Colliders always use the full mesh.
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshDetail {
public:
    /// Levels of a round shape; level 0 is the full mesh, each next one coarser.
    static constexpr int RoundLevels = 4;
    /// The most an outline may stray from the true circle, in pixels.
    static constexpr float TolerancePixels = 1.0f / 3.0f;

    /// RoundLevels for the round shapes, 1 for the box and the quad.
    static int Levels(PrimitiveType shape);
    /// Segments around the axis at a level (the full mesh has 24).
    static int Segments(int level);
    /// The shape's mesh at a level (below Levels(shape)), built once.
    static const Mesh& Level(PrimitiveType shape, int level);
    /// The coarsest level whose outline is within the tolerance for a round part of
    /// `radiusPixels` on screen.
    static int LevelFor(PrimitiveType shape, float radiusPixels);
    /// The radius of the shape's round part in world units when drawn with `model`: half its
    /// largest scale across the axis (and along it, for the sphere and the capsule, whose caps
    /// curve that way too).
    static float Radius(PrimitiveType shape, const Matrix4x4& model);
};

}  // namespace engine
