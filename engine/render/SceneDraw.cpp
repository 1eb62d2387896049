/*
 * Turns the scene's enabled mesh renderers and sprites into one instance array and an ordered
 * series of draws for a camera. Collect sorts opaque meshes into batches and puts transparent
 * meshes and sprites in a single list, far to near; LayOut then flattens both and records where
 * each run starts, so it must follow Collect. The array goes to the renderer before the first
 * draw. The transparent list holds plain pointers to components, which must stay alive until Draw
 * returns.
 */
#include "engine/render/SceneDraw.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshDetail.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {
namespace {

// Batches left empty are kept (with their buffers) for the frames to come, unless textures come
// and go so much that this many pile up.
constexpr size_t KeptBatches = 64;

// Leaves out first, count and transparent, so a key whose range is not known yet still matches.
// Mirroring is compared because a run has one flag for all its instances.
bool SameMesh(const InstanceRun& a, const InstanceRun& b) {
    return a.shape == b.shape && a.level == b.level && a.texture == b.texture && a.mirrored == b.mirrored;
}

// The determinant of the model's 3x3 part is negative when it turns the mesh inside out.
bool Mirrors(const Matrix4x4& model) {
    // These are the columns of the 3x3 part, and their triple product is its determinant. A scale
    // of (-1, 1, 1) gives -1, so mirrored; (-1, -1, 1) gives 1, as two flips cancel out.
    Vector3 x{model(0, 0), model(1, 0), model(2, 0)}, y{model(0, 1), model(1, 1), model(2, 1)}, z{model(0, 2), model(1, 2), model(2, 2)};
    return Vector3::Dot(x, Vector3::Cross(y, z)) < 0;
}

}  // namespace

// The reference holds until the next insertion into _batches, which may move the elements; Collect
// uses it at once. _lastBatch is just a hint that can be out of date after batches are erased,
// hence the check of both its range and its match.
SceneDraw::Batch& SceneDraw::BatchFor(const InstanceRun& key) {
    auto matches = [&](const Batch& batch) { return SameMesh(batch.run, key); };
    // Renderers of one object kind tend to come one after another.
    if (_lastBatch < _batches.size() && matches(_batches[_lastBatch])) return _batches[_lastBatch];
    auto found = std::find_if(_batches.begin(), _batches.end(), matches);
    if (found == _batches.end()) found = _batches.insert(_batches.end(), Batch{key, {}});
    _lastBatch = static_cast<size_t>(found - _batches.begin());
    return *found;
}

void SceneDraw::Collect(const Camera& camera, const Matrix4x4& viewProjection, int pixelHeight) {
    // Must come before the clearing below: here an empty batch is one that got no instances last
    // time, while afterwards every batch would look empty.
    if (_batches.size() > KeptBatches) std::erase_if(_batches, [](const Batch& batch) { return batch.instances.empty(); });
    for (Batch& batch : _batches) batch.instances.clear();
    _transparent.clear();
    // Pixels per world unit where the clip w is 1 (everywhere for an orthographic camera).
    const float pixelsPerUnit = camera.ProjectionMatrix()(1, 1) * static_cast<float>(pixelHeight) * 0.5f;
    // Gives the level for the radius in pixels at the object's depth. With a projection (1, 1) of
    // 0.2 and a height of 960, pixelsPerUnit is 0.2 * 960 * 0.5 = 96, so a radius of 1 at w = 4
    // counts as 24 pixels.
    auto levelOf = [&](PrimitiveType shape, const Matrix4x4& model) {
        if (MeshDetail::Levels(shape) == 1) return 0;
        Vector3 centre = model.GetPosition();
        float w = viewProjection(3, 0) * centre.x + viewProjection(3, 1) * centre.y + viewProjection(3, 2) * centre.z + viewProjection(3, 3);
        if (w <= 1e-4f) return 0;  // around or behind the eye: full detail
        return MeshDetail::LevelFor(shape, MeshDetail::Radius(shape, model) * pixelsPerUnit / w);
    };
    const Transform& eye = camera.GetTransform();
    const Vector3 eyePosition = eye.Position(), forward = eye.Forward();
    int order = 0;
    for (const MeshRenderer* renderer : EnabledComponents<MeshRenderer>()) {
        Matrix4x4 model = renderer->GetTransform().LocalToWorldMatrix();
        int level = levelOf(renderer->Shape, model);
        const Material& material = renderer->material;
        if (material.transparent) {
            // Depth is measured along the camera's forward axis, not as straight-line distance.
            // The order count runs on into the sprites, so at equal depth a mesh is drawn before a
            // sprite.
            _transparent.push_back({Vector3::Dot(model.GetPosition() - eyePosition, forward), order++, renderer, nullptr, model, level});
            continue;
        }
        InstanceRun key{renderer->Shape, level, material.texture.Get(), 0, 0, false, Mirrors(model)};
        BatchFor(key).instances.push_back(MeshInstance::Of(model, viewProjection, material));
    }
    for (const SpriteRenderer* sprite : EnabledComponents<SpriteRenderer>())
        _transparent.push_back({Vector3::Dot(sprite->GetTransform().Position() - eyePosition, forward), order++, nullptr, sprite, {}, 0});
    std::sort(_transparent.begin(), _transparent.end(),
              [](const Transparent& a, const Transparent& b) { return a.depth != b.depth ? a.depth > b.depth : a.order < b.order; });
}

// The frame's instances in one array, in the order they are drawn: each batch's, then the
// transparent pass's, grouped into steps.
void SceneDraw::LayOut(const Matrix4x4& viewProjection) {
    _instances.clear();
    for (Batch& batch : _batches) {
        batch.run.first = _instances.size();
        batch.run.count = batch.instances.size();
        _instances.insert(_instances.end(), batch.instances.begin(), batch.instances.end());
    }
    _steps.clear();
    for (size_t i = 0; i < _transparent.size(); ++i) {
        const Transparent& item = _transparent[i];
        if (item.sprite) {
            // For sprites, first indexes _transparent, not _instances. With 5 opaque instances,
            // the sorted items A, A, sprite, sprite, A (A being one mesh and texture) become three
            // steps: instances 5 and 6, items 2 and 3, then instance 7.
            if (_steps.empty() || !_steps.back().sprites) _steps.push_back({true, InstanceRun{.first = i}});
            ++_steps.back().run.count;
            continue;
        }
        InstanceRun run{item.mesh->Shape, item.level, item.mesh->material.texture.Get(), _instances.size(), 0, true, Mirrors(item.model)};
        if (_steps.empty() || _steps.back().sprites || !SameMesh(_steps.back().run, run)) _steps.push_back({false, run});
        ++_steps.back().run.count;
        _instances.push_back(MeshInstance::Of(item.model, viewProjection, item.mesh->material));
    }
}

void SceneDraw::DrawSprites(Renderer& renderer, const Matrix4x4& viewProjection, const InstanceRun& sprites) const {
    renderer.BeginBatch(viewProjection, true);
    for (size_t i = sprites.first; i < sprites.first + sprites.count; ++i) {
        const SpriteRenderer& sprite = *_transparent[i].sprite;
        Matrix4x4 model = sprite.GetTransform().LocalToWorldMatrix();
        Vector2 half = sprite.Size * 0.5f;
        std::array<Vector3, 4> corners = {model.MultiplyPoint3x4({-half.x, -half.y, 0}), model.MultiplyPoint3x4({half.x, -half.y, 0}),
                                          model.MultiplyPoint3x4({half.x, half.y, 0}), model.MultiplyPoint3x4({-half.x, half.y, 0})};
        renderer.AddQuad(corners, {Vector2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, sprite.SpriteColor, sprite.Sprite.Get());
    }
    renderer.EndBatch();
}

void SceneDraw::Draw(Renderer& renderer, const Camera& camera, const Matrix4x4& viewProjection, int pixelHeight) {
    Collect(camera, viewProjection, pixelHeight);
    LayOut(viewProjection);
    renderer.SetInstances(_instances);
    // The opaque batches go first so that their depth is in place when the transparent steps are
    // tested against it.
    for (const Batch& batch : _batches) renderer.DrawInstances(batch.run);
    for (const Step& step : _steps) {
        if (step.sprites) DrawSprites(renderer, viewProjection, step.run);
        else renderer.DrawInstances(step.run);
    }
}

}  // namespace engine
