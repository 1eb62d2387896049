#include "game/level/LevelCounter.h"

#include "engine/prefs/SettingsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

namespace game {

int LevelCounter::SceneCount() { return engine::Engine::Current().Scenes().SceneCountInBuildSettings(); }

int LevelCounter::SceneOf(int level, int sceneCount) { return level % sceneCount; }

int LevelCounter::SkipLaunchScene(int level, int sceneCount) {
    return level % sceneCount == 0 ? level + 2 : level;
}

int LevelCounter::SkipLaunchSceneAtLaunch(int level, int sceneCount) {
    if (level == 0) return 1;
    return level > 0 && level % sceneCount == 0 ? level + 2 : level;
}

int LevelCounter::AfterWin(int level, int sceneCount) {
    return (level + 1) % sceneCount == 0 ? level + 3 : level + 1;
}

int LevelCounter::Displayed(int level, int sceneCount) { return level - 2 * (level / sceneCount); }

bool LevelCounter::HasSaved() { return engine::Engine::Current().Prefs().HasKey(KEY); }

int LevelCounter::Saved(int fallback) { return engine::Engine::Current().Prefs().GetInt(KEY, fallback); }

void LevelCounter::Save(int level) {
    engine::SettingsStore& prefs = engine::Engine::Current().Prefs();
    prefs.SetInt(KEY, level);
    prefs.Save();
}

}  // namespace game
