/*
 * Stops and restarts the engine for the pause panel, and takes the player from there to the
 * settings, another scene or the end of the run. The _paused flag records that this menu made the
 * pause, and Resume and OnDestroy lift only a pause that it made. Actions that load a scene go
 * through Resume first.
 */
#include "game/shell/PauseMenu.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Panel.h"
#include "game/shell/SettingsMenu.h"

namespace game {

engine::Ref<PauseMenu> PauseMenu::instance;

void PauseMenu::Awake() {
    // The first menu keeps its place and a later one destroys its own object. The later one never
    // set _paused, so its OnDestroy leaves a running pause alone.
    if (instance) {
        engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    if (PausePanel) PausePanel->SetActive(false);
}

// A scene unloaded under a paused game (the testing menu opens another) takes its pause along.
void PauseMenu::OnDestroy() {
    if (_paused) engine::Engine::Current().SetPaused(false);
}

bool PauseMenu::IsOpen() const { return _paused; }

void PauseMenu::Pause() {
    engine::Engine& engine = engine::Engine::Current();
    // A pause made elsewhere is left to its owner: this menu neither opens over it nor claims it.
    if (_paused || engine.IsPaused()) return;
    _paused = true;
    engine.SetPaused(true);
    engine::LogInfo("Game paused");
    // The game is already paused by now, so a menu without a panel still pauses.
    if (!PausePanel) return;
    PausePanel->SetActive(true);
    if (auto* panel = PausePanel->GetComponent<engine::Panel>()) {
        // Starts transparent before the tween runs, so the panel does not flash at full strength
        // first.
        panel->Alpha = 0;
        engine::Ref<engine::Panel> fading = panel;
        // The callbacks hold a Ref because the panel can go away during the fade; the getter then
        // answers with the end value, 1. SetUpdate(true) lets the fade run while the game stands
        // still.
        engine::Tween::To([fading] { return fading ? fading->Alpha : 1.0f; },
                          [fading](float alpha) {
                              if (fading) fading->Alpha = alpha;
                          },
                          1, FadeTime)
            .SetUpdate(true)
            .SetTarget(*panel);
    }
}

void PauseMenu::Resume() {
    if (!_paused) return;
    // Closes the settings along with the pause, which also drops a rebinding still waiting for a
    // key.
    if (SettingsMenu* settings = Settings.Get()) settings->Close();
    if (PausePanel) PausePanel->SetActive(false);
    _paused = false;
    engine::Engine::Current().SetPaused(false);
    engine::LogInfo("Game resumed");
}

void PauseMenu::TogglePause() {
    if (_paused) Resume();
    else Pause();
}

void PauseMenu::RestartLevel() {
    // Does nothing if the game is not paused, so a restart also works from play.
    Resume();
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    const engine::Scene& active = scenes.GetActiveScene();
    // A negative index means the scene has no place in the build list, so it is reloaded by name.
    if (active.BuildIndex() >= 0) scenes.LoadScene(active.BuildIndex());
    else scenes.LoadScene(active.Name());
}

void PauseMenu::OpenLevels() {
    Resume();
    engine::Engine::Current().Scenes().LoadScene(LEVEL_SELECT_SCENE);
}

void PauseMenu::OpenSettings() {
    // The pause stays on and the pause panel stays active while the settings are open.
    if (SettingsMenu* settings = Settings.Get()) settings->Open();
}

void PauseMenu::Quit() {
    engine::LogInfo("Quit from the pause panel");
    engine::Engine::Current().RequestQuit();
}

void PauseMenu::Register(engine::TypeRegistry& types) {
    types.Component<PauseMenu>("PauseMenu")
        .Field("PausePanel", &PauseMenu::PausePanel)
        .Field("Settings", &PauseMenu::Settings)
        .Method("Pause", &PauseMenu::Pause)
        .Method("Resume", &PauseMenu::Resume)
        .Method("TogglePause", &PauseMenu::TogglePause)
        .Method("RestartLevel", &PauseMenu::RestartLevel)
        .Method("OpenLevels", &PauseMenu::OpenLevels)
        .Method("OpenSettings", &PauseMenu::OpenSettings)
        .Method("Quit", &PauseMenu::Quit);
}

}  // namespace game
