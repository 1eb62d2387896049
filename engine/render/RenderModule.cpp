/*
 * Hooks rendering into an Engine: registers its types, then the PNG loader, and last the render
 * system if there is to be a window.
 */
#include "engine/render/RenderModule.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/AssetError.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

namespace engine {

void InstallRender(Engine& engine) {
    TypeRegistry& types = engine.Types();
    types.Asset<Texture2D>("Texture2D");
    Material::Register(types);
    Camera::Register(types);
    MeshRenderer::Register(types);
    Light::Register(types);
    SpriteRenderer::Register(types);
    // Reads the file under the asset root but reports failure by display path. An unreadable image
    // throws AssetError, so no half-loaded texture is returned.
    auto loadImage = [](AssetDatabase& assets, const std::string& path) -> std::unique_ptr<Asset> {
        auto texture = std::make_unique<Texture2D>();
        std::string error;
        if (!texture->LoadImage(assets.Root() / path, &error)) throw AssetError(assets.DisplayPath(path), "", "cannot read the image: " + error);
        return texture;
    };
    engine.Assets().RegisterLoader(".png", loadImage);
    // Headless, types and textures still load, but no window is opened.
    if (!engine.Settings().headless)
        engine.AddSystem(std::make_unique<RenderSystem>(engine, engine.Settings().windowWidth, engine.Settings().windowHeight));
}

}  // namespace engine
