#include "engine/render/MeshInstance.h"

#include "engine/render/Material.h"

namespace engine {

MeshInstance MeshInstance::Of(const Matrix4x4& model, const Matrix4x4& viewProjection, const Material& material) {
    MeshInstance instance;
    instance.modelViewProjection = viewProjection * model;
    // Normals turn by the inverse transpose of the model's 3x3 part; its cofactor matrix is that
    // times the determinant, a scale the shader's normalize removes (and a mirror's sign flip
    // does not matter: the light falls on both sides alike).
    Vector3 x{model(0, 0), model(1, 0), model(2, 0)}, y{model(0, 1), model(1, 1), model(2, 1)}, z{model(0, 2), model(1, 2), model(2, 2)};
    Vector3 columns[3] = {Vector3::Cross(y, z), Vector3::Cross(z, x), Vector3::Cross(x, y)};
    for (size_t c = 0; c < 3; ++c) {
        instance.normalMatrix[c * 3] = columns[c].x;
        instance.normalMatrix[c * 3 + 1] = columns[c].y;
        instance.normalMatrix[c * 3 + 2] = columns[c].z;
    }
    instance.color = material.color;
    if (!material.transparent) instance.color.a = 1;
    instance.textureOffset = material.textureOffset;
    instance.textureScale = material.textureScale;
    instance.lit = material.lit ? 1.0f : 0.0f;
    return instance;
}

}  // namespace engine
