#pragma once
// OpenGL drawing: lit meshes with materials, and batches of coloured, textured triangles in any
// space (world-space lines and particles, screen-space interface). Needs a current GL context.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/FrameRect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

struct LightSettings {
    Vector3 direction{0.3f, -1, 0.4f};  // where the light shines to
    Color color = Color::White();
    Color ambient{0.35f, 0.35f, 0.4f, 1};
};

struct BatchVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Clears the drawable area to black and the frame inside it to the background, and draws
    /// into the frame only from now on.
    void BeginFrame(const FrameRect& frame, const Color& background);
    void DrawMesh(PrimitiveType shape, const Matrix4x4& model, const Matrix4x4& viewProjection, const Material& material,
                  const LightSettings& light);

    /// Triangles with their own colours, textured (or plain when texture is null), drawn with
    /// alpha blending, no depth writes. Consecutive calls with the same texture are batched.
    void BeginBatch(const Matrix4x4& viewProjection, bool depthTest);
    void AddQuad(const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs, const Color& color,
                 const Texture2D* texture);
    void EndBatch();

    /// The frame's pixels, rows from the top, RGBA8.
    std::vector<uint8_t> ReadPixels(const FrameRect& frame) const;

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        uint64_t version = 0;
    };

    const GpuMesh& MeshFor(PrimitiveType shape);
    unsigned TextureFor(const Texture2D* texture);
    void FlushBatch();

    unsigned _litProgram = 0;
    unsigned _batchProgram = 0;
    unsigned _batchVao = 0, _batchVbo = 0;
    unsigned _whiteTexture = 0;
    std::array<GpuMesh, 6> _meshes{};
    std::unordered_map<uint64_t, GpuTexture> _textures;  // by object handle
    std::vector<BatchVertex> _batch;
    const Texture2D* _batchTexture = nullptr;
    Matrix4x4 _batchViewProjection = Matrix4x4::Identity();
};

}  // namespace engine
