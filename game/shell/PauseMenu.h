#pragma once
// The pause of a level: the HUD's pause button (and the keys the shell reads) stop the game and
// bring up the pause panel (Resume, Restart level, Levels, Settings, Quit). The game stands
// still under it; the panel fades in on real time. Leaving for another scene resumes first, so
// the next scene never starts paused.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Panel;
class SceneObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class SettingsMenu;

class PauseMenu : public engine::Component {
public:
    /// The scene name of the players' level select.
    static constexpr const char* LEVEL_SELECT_SCENE = "LevelSelect";
    static constexpr float FadeTime = 0.15f;

    static engine::Ref<PauseMenu> instance;

    /// The panel shown while paused; a Panel on it fades it in.
    engine::Ref<engine::SceneObject> PausePanel;
    engine::Ref<SettingsMenu> Settings;

    void Pause();
    void Resume();
    void TogglePause();
    /// Plays the level again from its start.
    void RestartLevel();
    void OpenLevels();
    void OpenSettings();
    /// Ends the run (the summary is printed as for a closed window).
    void Quit();

    bool IsOpen() const;

    void Awake() override;
    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);

private:
    bool _paused = false;  // this menu paused the game
};

}  // namespace game
