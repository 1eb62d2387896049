#include "game/level/LevelCounter.h"

#include "engine/log/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cmath>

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

int LevelCounter::OfDisplayed(int displayed, int sceneCount) {
    const int firstPass = sceneCount - 1;
    if (displayed <= firstPass) return std::max(displayed, 1);
    // Each later pass shows N - 2 levels and lies 2 counters further on than it shows.
    const int pass = (displayed - firstPass + sceneCount - 3) / (sceneCount - 2);
    return displayed + 2 * pass;
}

int LevelCounter::OfScene(int buildIndex, int level, int sceneCount) {
    const int pass = std::max(level, 0) / sceneCount;
    return buildIndex == 1 ? 1 : pass * sceneCount + buildIndex;
}

bool LevelCounter::HasSaved() { return engine::Engine::Current().Prefs().HasKey(KEY); }

int LevelCounter::NearestPlayable(double value) {
    if (value >= 0 && value <= MAX_PLAYABLE && value == std::floor(value)) return static_cast<int>(value);
    return static_cast<int>(std::clamp(std::ceil(value - 0.5), 1.0, static_cast<double>(MAX_PLAYABLE)));
}

namespace {

// The store keeps a fractional number as a float, which no integer read sees: a fractional
// counter (or one too large for an integer) is read as a float, anything else as an integer.
void RepairSaved(engine::SettingsStore& prefs) {
    const float fraction = prefs.GetFloat(LevelCounter::KEY, NAN);
    const bool whole = std::isnan(fraction);
    const double saved = whole ? prefs.GetInt(LevelCounter::KEY, -1) : static_cast<double>(fraction);
    const int playable = LevelCounter::NearestPlayable(saved);
    if (whole && playable == saved) return;
    engine::LogWarning("The saved level counter {} cannot be played: it is repaired to {} and saved", saved,
                       playable);
    LevelCounter::Save(playable);
}

}  // namespace

int LevelCounter::Saved(int fallback) {
    engine::SettingsStore& prefs = engine::Engine::Current().Prefs();
    if (!prefs.HasKey(KEY)) return fallback;
    RepairSaved(prefs);
    return prefs.GetInt(KEY, fallback);
}

int LevelCounter::Reached() {
    engine::SettingsStore& prefs = engine::Engine::Current().Prefs();
    // The counter as stored (a repair of it saves through here).
    const int saved = std::max(prefs.GetInt(KEY, 0), 0);
    if (!prefs.HasKey(REACHED_KEY)) return saved;
    const int reached = prefs.GetInt(REACHED_KEY, -1);
    if (reached < 0 || reached > MAX_PLAYABLE) {
        engine::LogWarning("{}: \"{}\" is not a level counter: the saved counter {} is used", prefs.File().string(),
                           REACHED_KEY, saved);
        return saved;
    }
    return std::max(reached, saved);
}

void LevelCounter::Save(int level) {
    engine::SettingsStore& prefs = engine::Engine::Current().Prefs();
    const int reached = std::max(Reached(), level);
    prefs.SetInt(KEY, level);
    // Only a player who went back to an earlier level needs the second key.
    if (reached > level) prefs.SetInt(REACHED_KEY, reached);
    else prefs.DeleteKey(REACHED_KEY);
    prefs.Save();
}

}  // namespace game
