#pragma once
// One drawing of a mesh in an instanced draw, laid out as the lit shader reads it: the whole
// transform to clip space, the matrix that turns the mesh's normals into the world (where the
// light is), the colour (opaque unless the material is transparent), the texture's offset and
// scale, and whether the light falls on it.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

#include <array>

namespace engine {

struct Material;

struct MeshInstance {
    Matrix4x4 modelViewProjection;
    std::array<float, 9> normalMatrix{};  // column by column
    Color color;
    Vector2 textureOffset;
    Vector2 textureScale;
    float lit = 1;

    static MeshInstance Of(const Matrix4x4& model, const Matrix4x4& viewProjection, const Material& material);
};

}  // namespace engine
