#pragma once
// Draws what a camera sees of the scene's mesh renderers and sprites, found through the engine's
// index of enabled components (so no search of the scenes, and nothing on inactive objects):
// the opaque meshes as one instanced draw per mesh and texture, each round shape at the level
// of detail its size on screen needs; then the transparent meshes and the sprites from the
// farthest to the nearest, neighbours in that order that share a mesh and a texture (or are
// sprites) drawn together. Its buffers are kept from frame to frame, so a steady frame
// allocates nothing.
#include "engine/math/Matrix4x4.h"
#include "engine/render/MeshInstance.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class Camera;
class MeshRenderer;
class SpriteRenderer;

class SceneDraw {
public:
    /// `pixelHeight`: the height of the picture drawn, which sets how large things appear.
    void Draw(Renderer& renderer, const Camera& camera, const Matrix4x4& viewProjection, int pixelHeight);

private:
    // The opaque instances of one mesh, texture and handedness (run.first and run.count are
    // set when the frame's instances are laid out).
    struct Batch {
        InstanceRun run;
        std::vector<MeshInstance> instances;
    };
    struct Transparent {
        float depth;
        int order;  // settles equal depths the same way every frame
        const MeshRenderer* mesh;
        const SpriteRenderer* sprite;
        Matrix4x4 model;
        int level;
    };
    // One draw of the transparent pass: a run of mesh instances, or (sprites) the sorted
    // transparent items [run.first, run.first + run.count).
    struct Step {
        bool sprites;
        InstanceRun run;
    };

    void Collect(const Camera& camera, const Matrix4x4& viewProjection, int pixelHeight);
    Batch& BatchFor(const InstanceRun& key);
    void LayOut(const Matrix4x4& viewProjection);
    void DrawSprites(Renderer& renderer, const Matrix4x4& viewProjection, const InstanceRun& sprites) const;

    std::vector<Batch> _batches;
    size_t _lastBatch = 0;
    std::vector<Transparent> _transparent;
    std::vector<Step> _steps;
    std::vector<MeshInstance> _instances;  // the frame's: the batches' then the transparent ones
};

}  // namespace engine
