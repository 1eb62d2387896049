/*
 * Gathers the registration of the level flow's types in one function, so the engine can be given
 * them all with a single call.
 */
#include "game/level/LevelTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/level/AudioManager.h"
#include "game/level/HudIcon.h"
#include "game/level/LevelLoader.h"
#include "game/level/LevelManager.h"
#include "game/level/LoadChallengeSelectorScene.h"
#include "game/level/ResultsPanel.h"
#include "game/level/SceneSelector.h"
#include "game/level/TextFeedbackManager.h"
#include "game/level/TutorialManager.h"
#include "game/level/UIController.h"

namespace game {

// The enum comes ahead of SceneSelector, whose loadSceneMode field has that type. Fields and
// methods are described in the classes' own Register functions, so a new component needs a call
// here as well as its own function.
void RegisterLevelTypes(engine::TypeRegistry& types) {
    // The selector's loading mode is authored in its scene.
    types.Enum<engine::LoadSceneMode>("LoadSceneMode", {{"Single", engine::LoadSceneMode::Single},
                                                        {"Additive", engine::LoadSceneMode::Additive}});
    LevelManager::Register(types);
    LevelLoader::Register(types);
    SceneSelector::Register(types);
    LoadChallengeSelectorScene::Register(types);
    UIController::Register(types);
    HudIcon::Register(types);
    ResultsPanel::Register(types);
    TextFeedbackManager::Register(types);
    AudioManager::Register(types);
    TutorialManager::Register(types);
}

}  // namespace game
