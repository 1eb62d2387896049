/*
 * Loads two images from disk and hangs them on the generator's renderer and materials. The two are
 * handled apart, so a missing one is logged and leaves its targets unchanged while the other still
 * shows.
 */
#include "game/tools/HeatmapDisplay.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "game/tools/HeatmapGenerator.h"

namespace game {

namespace {

std::unique_ptr<engine::Texture2D> LoadHeatmap(const std::filesystem::path& file) {
    auto image = std::make_unique<engine::Texture2D>();
    std::string error;
    if (!image->LoadImage(file, &error)) {
        engine::LogWarning("No heatmap to show at {} ({}): make one with siegeball-heatmap", file.string(), error);
        return nullptr;
    }
    // One pixel is one cell, so smoothing would blur neighbouring counts together.
    image->SetSmooth(false);
    return image;
}

}  // namespace

void HeatmapDisplay::Start() {
    HeatmapGenerator* generator = Generator.Get();
    if (!generator) return;
    const std::filesystem::path folder = engine::Engine::Current().Settings().dataFolder / "Miscellaneous";
    // The component owns the textures and hands out bare pointers below, so they are kept in
    // members to outlive Start.
    _positions = LoadHeatmap(folder / "hm.png");
    _collisions = LoadHeatmap(folder / "hm2.png");
    if (_positions) {
        if (generator->Renderer) generator->Renderer->Sprite = _positions.get();
        if (generator->mat) generator->mat->material.texture = _positions.get();
    }
    if (_collisions && generator->mat2) generator->mat2->material.texture = _collisions.get();
}

void HeatmapDisplay::Register(engine::TypeRegistry& types) {
    types.Component<HeatmapDisplay>("HeatmapDisplay").Field("Generator", &HeatmapDisplay::Generator);
}

}  // namespace game
