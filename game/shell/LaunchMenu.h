#pragma once
// The launch screen's buttons: Play, Levels and Settings. Going to the levels or the settings
// holds the launch's own hand-over to the saved level, so the player is not carried off
// mid-choice; Play starts it again.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class LevelLoader;
class SettingsMenu;

class LaunchMenu : public engine::Component {
public:
    engine::Ref<LevelLoader> Loader;
    engine::Ref<SettingsMenu> Settings;

    void Play();
    void OpenLevels();
    void OpenSettings();

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
