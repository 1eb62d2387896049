/*
 * Checks how a LevelManager takes over the saved level counter, answers the services' ready call
 * and keeps the wave clock. Tests that need a saved counter write it before AddManager, because
 * the manager reads it on creation; world.Frame() then runs the first frame, which may save.
 * SavedOnDisk and new SettingsStore objects read the settings file itself, so values held in
 * memory are told apart from saved ones.
 */
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/GameServices.h"
#include "game/level/LevelManager.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class LevelManagerTest : public LevelFixture {
protected:
    LevelManager& AddManager(const std::string& name = "LevelManager") {
        return *world.CreateObject(name).AddComponent<LevelManager>();
    }
    // The event is compared first, so the level is looked up just on level_started calls.
    int StartedCalls(int level) {
        int count = 0;
        for (const auto& call : world.Services().Calls())
            count += call["event"] == "level_started" && call["level"] == level;
        return count;
    }
};

TEST_F(LevelManagerTest, AFreshInstallStartsAtOneAndSavesZeroOnTheFirstFrame) {
    LevelManager& manager = AddManager();
    EXPECT_EQ(LevelManager::instance.Get(), &manager);
    EXPECT_EQ(manager.Level, 1);
    // Creation alone writes nothing; the 0 appears on disk with the first frame.
    EXPECT_EQ(SavedOnDisk(), std::nullopt);
    world.Frame();
    EXPECT_EQ(SavedOnDisk(), 0);
    EXPECT_EQ(manager.Level, 1);  // the first frame writes 0 but keeps the counter
}

TEST_F(LevelManagerTest, ASavedCounterIsReadOnCreationAndKeptOnTheFirstFrame) {
    SaveCounter(12);
    LevelManager& manager = AddManager();
    EXPECT_EQ(manager.Level, 12);
    world.Frame();
    EXPECT_EQ(manager.Level, 12);
    EXPECT_EQ(SavedOnDisk(), 12);
}

TEST_F(LevelManagerTest, CreationStartsTheGameServicesWhoseReadyOutsideTheLaunchSceneReloadsTheSavedLevel) {
    SaveCounter(8);
    LevelManager& manager = AddManager();
    ASSERT_EQ(world.Services().Calls().front()["event"], "initialize");
    // The engine announces ready only in the launch scene; elsewhere the call comes by hand.
    manager.OnHalvoraReady();
    // The call reports the counter as it was before the launch scene is skipped. With 8 scenes, 8
    // falls on scene 0 and moves on by 2 to 10, and 10 % 8 gives the scene 2 expected below.
    EXPECT_EQ(StartedCalls(8), 1);
    EXPECT_EQ(manager.Level, 10);
    EXPECT_EQ(SavedOnDisk(), 10);
    world.Frame();
    EXPECT_EQ(ActiveBuildIndex(), 2);
}

TEST_F(LevelManagerTest, ReadyOutsideTheLaunchSceneWithAPlayableCounterSavesNothing) {
    SaveCounter(5);
    LevelManager& manager = AddManager();
    // The first frame has to be over before the unsaved value is set, since its own save would
    // write that value to disk.
    world.Frame();
    world.Engine().Prefs().SetInt("Unsaved", 1);  // in memory only: a save would write it
    manager.OnHalvoraReady();
    EXPECT_EQ(manager.Level, 5);
    EXPECT_EQ(StartedCalls(5), 1);
    EXPECT_FALSE(engine::SettingsStore(world.DataFolder() / "settings.json").HasKey("Unsaved"));
    world.Frame();
    EXPECT_EQ(ActiveBuildIndex(), 5);
}

TEST_F(LevelManagerTest, ASecondManagerRemovesItsOwnObject) {
    LevelManager& first = AddManager("First");
    // The Ref turns false once its object is destroyed, so it can be tested after the frame, when
    // a plain reference would dangle.
    engine::Ref<engine::SceneObject> second(&AddManager("Second").GetSceneObject());
    world.Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(LevelManager::instance.Get(), &first);
    // A removed manager leaves the place free for the next one.
    engine::Destroy(&first.GetSceneObject());
    world.Frame();
    EXPECT_FALSE(LevelManager::instance);
    LevelManager& third = AddManager("Third");
    EXPECT_EQ(LevelManager::instance.Get(), &third);
}

TEST_F(LevelManagerTest, TheWaveClockOfATutorialLevelStartsWhenTheTutorialEnds) {
    LevelManager& manager = AddManager();
    world.RunSeconds(1);
    EXPECT_NEAR(manager.TimeSinceLevelLoad(), engine::Time::TimeSinceLevelLoad(), 1e-6);

    // While the flag is set and no start time has been given, the clock stays at -1 however long
    // the level runs.
    manager.TutorialLevel = true;
    EXPECT_EQ(manager.TimeSinceLevelLoad(), -1);
    world.RunSeconds(2);
    EXPECT_EQ(manager.TimeSinceLevelLoad(), -1);
    // Setting the start by hand stands for the tutorial's end. It is about 3 seconds into the
    // level here, so 3 seconds later the clock reads 6 - 3 = 3, give or take one frame.
    manager._levelStartAt = engine::Time::TimeSinceLevelLoad();
    world.RunSeconds(3);
    EXPECT_NEAR(manager.TimeSinceLevelLoad(), 3, 1.0 / 60);
}

}  // namespace
}  // namespace game
