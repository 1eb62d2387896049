#pragma once
// OpenGL drawing: instanced draws of lit meshes (the built-in shapes at their levels of detail),
// and batches of coloured, textured triangles in any space (world-space lines and particles,
// screen-space interface). Needs a current GL context. Uniform locations are looked up once;
// the program, the vertex arrays and the depth writes are switched only when they change.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/FrameRect.h"
#include "engine/render/MeshDetail.h"
#include "engine/render/MeshInstance.h"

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

/// A run of the frame's mesh instances drawn as one: one mesh (a shape at a level of detail)
/// with one texture (null: none).
struct InstanceRun {
    PrimitiveType shape = PrimitiveType::Box;
    int level = 0;
    const Texture2D* texture = nullptr;
    size_t first = 0, count = 0;
    /// Tested against depth but not written to it, and both sides drawn (the far side shows
    /// through). Opaque closed shapes (all but the quad) are drawn from outside only.
    bool transparent = false;
    /// The instances' models turn the mesh inside out (an odd number of negative scales).
    bool mirrored = false;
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
    /// The light of the lit meshes drawn from now on.
    void SetLight(const LightSettings& light);
    /// Hands the GPU the mesh instances of the draws to come (once a frame, before them: the
    /// buffer is not touched while draws that read it wait to be rasterised).
    void SetInstances(const std::vector<MeshInstance>& instances);
    /// Draws a run of the instances set, in order.
    void DrawInstances(const InstanceRun& run);

    /// Triangles with their own colours, textured (or plain when texture is null), drawn with
    /// alpha blending, no depth writes. Consecutive calls with the same texture are batched.
    void BeginBatch(const Matrix4x4& viewProjection, bool depthTest);
    void AddQuad(const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs, const Color& color,
                 const Texture2D* texture);
    void EndBatch();

    /// Hands everything drawn so far to the rasteriser now, without waiting for it.
    void Flush();

    /// GL draw calls and triangles since the last BeginFrame (the benchmark reports them).
    struct Counts {
        int draws = 0;
        long triangles = 0;
    };
    const Counts& FrameCounts() const { return _counts; }

    /// The frame's pixels, rows from the top, RGBA8.
    std::vector<uint8_t> ReadPixels(const FrameRect& frame) const;

private:
    // Where a mesh (a shape at a level) lies in the shared vertex and index buffers.
    struct MeshRange {
        int baseVertex = 0;
        size_t firstIndex = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        uint64_t version = 0;
    };
    struct LitProgram {
        unsigned id = 0;
        int toLight = -1, lightColor = -1, ambient = -1, sideLight = -1;
    };
    struct BatchUniforms {
        int viewProjection = -1, texture = -1;
    };

    void BuildMeshes();
    unsigned TextureFor(const Texture2D* texture);
    void UseProgram(unsigned program);
    void BindVertexArray(unsigned vao);
    void BindTexture(unsigned texture);
    void SetDepthWrites(bool on);
    void SetBlending(bool on);
    /// Which side of the triangles to leave out: GL_FRONT, GL_BACK, or 0 for none.
    void SetCulling(unsigned face);
    void FlushBatch();

    // By lighting (each pixel, or each vertex of flat faces), then by texture (none, one).
    std::array<std::array<LitProgram, 2>, 2> _lit{};
    unsigned _batchProgram = 0;
    BatchUniforms _batchUniforms;
    unsigned _meshVao = 0, _meshVbo = 0, _meshEbo = 0, _instanceVbo = 0;
    size_t _instanceCapacity = 0;  // instances the buffer's storage holds
    std::array<std::array<MeshRange, MeshDetail::RoundLevels>, 6> _meshes{};
    unsigned _batchVao = 0, _batchVbo = 0;
    unsigned _whiteTexture = 0;
    std::unordered_map<uint64_t, GpuTexture> _textures;  // by object handle
    std::vector<BatchVertex> _batch;
    const Texture2D* _batchTexture = nullptr;
    Matrix4x4 _batchViewProjection = Matrix4x4::Identity();
    // The GL state as last set, so unchanged state is not set again.
    unsigned _currentProgram = 0, _currentVao = 0, _currentTexture = 0;
    bool _depthWrites = true, _blending = false;
    unsigned _culledFace = 0;
    Counts _counts;
};

}  // namespace engine
