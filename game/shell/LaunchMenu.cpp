/*
 * Passes the launch screen's button presses on to the level loader, the settings panel and the
 * scene manager. A reference that is not set just skips its step.
 */
#include "game/shell/LaunchMenu.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/level/LevelLoader.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/SettingsMenu.h"

namespace game {

void LaunchMenu::Play() {
    // Closing the settings first also cancels a key rebinding still waiting, so it cannot catch a
    // key meant for the level.
    if (SettingsMenu* settings = Settings.Get()) settings->Close();
    if (LevelLoader* loader = Loader.Get()) loader->Play();
}

void LaunchMenu::OpenLevels() {
    // The hold comes before the scene change, so the loader's own hand-over does not compete with
    // it.
    if (LevelLoader* loader = Loader.Get()) loader->Hold();
    engine::Engine::Current().Scenes().LoadScene(PauseMenu::LEVEL_SELECT_SCENE);
}

void LaunchMenu::OpenSettings() {
    if (LevelLoader* loader = Loader.Get()) loader->Hold();
    if (SettingsMenu* settings = Settings.Get()) settings->Open();
}

void LaunchMenu::Register(engine::TypeRegistry& types) {
    types.Component<LaunchMenu>("LaunchMenu")
        .Field("Loader", &LaunchMenu::Loader)
        .Field("Settings", &LaunchMenu::Settings)
        .Method("Play", &LaunchMenu::Play)
        .Method("OpenLevels", &LaunchMenu::OpenLevels)
        .Method("OpenSettings", &LaunchMenu::OpenSettings);
}

}  // namespace game
