/*
 * Registers the controller asset type with its file loader, the Animator component, and the system
 * that advances animators.
 */
#include "engine/anim/AnimationModule.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"

namespace engine {

void InstallAnimation(Engine& engine) {
    TypeRegistry& types = engine.Types();
    types.Asset<AnimatorController>("AnimatorController");
    Animator::Register(types);
    engine.Assets().RegisterLoader(".controller.json", [](AssetDatabase& assets, const std::string& path) -> std::unique_ptr<Asset> {
        LoadContext context(assets.DisplayPath(path), assets.Types(), nullptr);
        return AnimatorController::Read(assets.ReadJson(path), context);
    });
    // Animators look this system up in Awake and OnEnable and skip their registration when there
    // is none, so it has to be added before they wake.
    engine.AddSystem(std::make_unique<AnimatorSystem>());
}

}  // namespace engine
