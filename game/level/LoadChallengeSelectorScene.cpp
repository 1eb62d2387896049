/*
 * Sends the player to build index 0 through the scene manager; the method is registered by name so
 * that a button set up in a scene can call it.
 */
#include "game/level/LoadChallengeSelectorScene.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

namespace game {

void LoadChallengeSelectorScene::LoadFirstScene() { engine::Engine::Current().Scenes().LoadScene(0); }

void LoadChallengeSelectorScene::Register(engine::TypeRegistry& types) {
    types.Component<LoadChallengeSelectorScene>("LoadChallengeSelectorScene")
        .Method("LoadFirstScene", &LoadChallengeSelectorScene::LoadFirstScene);
}

}  // namespace game
