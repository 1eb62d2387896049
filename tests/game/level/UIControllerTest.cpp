// The heads-up display of a real level scene: panels, the counter after a win, the buttons.
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/level/LevelManager.h"
#include "game/level/UIController.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class UIControllerTest : public LevelFixture {
protected:
    /// Opens the scene the saved counter plays, as the launch would.
    UIController& OpenLevel(int savedCounter) {
        SaveCounter(savedCounter);
        scenes.LoadSceneNow(savedCounter % 8);
        world.Frame();
        return *UIController::instance;
    }
    bool WinShown() { return UIController::instance->WinPanel->ActiveSelf(); }
    bool LostShown() { return UIController::instance->LostPanel->ActiveSelf(); }
    /// A finger tap on the middle of the panel's button, through the input system.
    void Tap(engine::SceneObject& panel) {
        auto* button = panel.GetComponentInChildren<engine::Button>();
        engine::Rect rect = button->GetComponent<engine::RectTransform>()->ScreenRect();
        for (auto phase : {engine::PointerPhase::Down, engine::PointerPhase::Up}) {
            engine::Input::System().InjectPointer({0, phase, rect.Center()});
            world.Frame();
        }
    }
};

TEST_F(UIControllerTest, AWinShowsTheWinPanelAndMovesTheCounterOnStepOverTheFirstScenesAfterTheLast) {
    UIController& ui = OpenLevel(6);
    EXPECT_FALSE(WinShown());
    ui.OnLevelWin();
    EXPECT_TRUE(WinShown());
    EXPECT_EQ(SavedOnDisk(), 7);
    EXPECT_EQ(LevelManager::instance->Level, 7);

    Tap(*ui.WinPanel);
    world.Frame();
    ASSERT_EQ(ActiveBuildIndex(), 7);
    UIController::instance->OnLevelWin();
    EXPECT_EQ(SavedOnDisk(), 10);
    Tap(*UIController::instance->WinPanel);  // next level: 10 plays in scene 2
    world.Frame();
    EXPECT_EQ(ActiveBuildIndex(), 2);
    EXPECT_FALSE(WinShown());
}

TEST_F(UIControllerTest, WhicheverPanelComesFirstStays) {
    UIController& lost = OpenLevel(3);
    lost.OnLevelLost();
    lost.OnLevelWin();
    EXPECT_TRUE(LostShown());
    EXPECT_FALSE(WinShown());
    EXPECT_EQ(SavedOnDisk(), 3);
    EXPECT_EQ(LevelManager::instance->Level, 3);

    UIController& won = OpenLevel(4);
    won.OnLevelWin();
    won.OnLevelLost();
    EXPECT_TRUE(WinShown());
    EXPECT_FALSE(LostShown());
}

TEST_F(UIControllerTest, RetryReloadsTheSceneOfTheSavedCounter) {
    UIController& ui = OpenLevel(13);
    ui.OnLevelLost();
    Tap(*ui.LostPanel);
    world.Frame();
    EXPECT_EQ(ActiveBuildIndex(), 5);
    EXPECT_NE(UIController::instance.Get(), &ui) << "a fresh copy of the scene";
    EXPECT_FALSE(LostShown());
    EXPECT_EQ(SavedOnDisk(), 13);
}

TEST_F(UIControllerTest, NextLevelMovesACounterOnTheLaunchSceneOnByTwo) {
    UIController& ui = OpenLevel(7);
    LevelManager::instance->Level = 8;
    ui.LoadNextLevel();
    EXPECT_EQ(SavedOnDisk(), 10);
    world.Frame();
    EXPECT_EQ(ActiveBuildIndex(), 2);
}

TEST_F(UIControllerTest, KillsCountUntilTheLevelIsLost) {
    UIController& ui = OpenLevel(1);
    EXPECT_EQ(ui.PointsTmp->GetText(), "0");
    for (int i = 0; i < 3; ++i) Messenger<>::Broadcast(Message::OnEnemyDie);
    EXPECT_EQ(ui.PointsTmp->GetText(), "3");
    ui.OnLevelLost();
    Messenger<>::Broadcast(Message::OnEnemyDie);
    EXPECT_EQ(ui.PointsTmp->GetText(), "3");
}

TEST_F(UIControllerTest, TheHealthBarShowsTheShareOfHitPointsLeft) {
    UIController& ui = OpenLevel(1);  // the shipped base has 15 hit points
    for (auto [points, fill] : {std::pair{15, 1.0f}, {3, 0.2f}, {0, 0.0f}}) {
        ui.SetBaseHealthLeft(points);
        EXPECT_FLOAT_EQ(ui.HealthBar->FillAmount(), fill) << points;
    }
}

}  // namespace
}  // namespace game
