#pragma once
// A headless world with the game's own build (the launch scene and seven levels: N = 8) and
// the saved level counter as it is on disk.
#include "engine/prefs/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>

namespace game {

class LevelFixture : public ::testing::Test {
protected:
    LevelFixture() { world.UseBuildList(); }

    /// "Level" as a fresh read of the settings file finds it.
    std::optional<int> SavedOnDisk() const {
        engine::SettingsStore store(world.DataFolder() / "settings.json");
        if (!store.HasKey("Level")) return std::nullopt;
        return store.GetInt("Level");
    }
    void SaveCounter(int level) {
        world.Engine().Prefs().SetInt("Level", level);
        world.Engine().Prefs().Save();
    }
    int ActiveBuildIndex() { return scenes.GetActiveScene().BuildIndex(); }

    testing_support::TestWorld world;
    engine::SceneManager& scenes = world.Engine().Scenes();
};

}  // namespace game
