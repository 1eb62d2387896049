// The heads-up display of a real level scene: panels, the counter after a win, the buttons.
#include "engine/input/InputSystem.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/level/LevelManager.h"
#include "game/level/ResultsPanel.h"
#include "game/level/UIController.h"
#include "game/table/BallsManager.h"
#include "game/units/EnemyUnit.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace game {
namespace {

// Drives the heads-up display in loaded level scenes and reads back its labels, its panels and the
// counter on disk. OpenLevel saves a counter, loads the matching scene and returns the controller
// of that scene. The tests then call its end-of-level methods, broadcast enemy messages or tap a
// panel's button. A scene load replaces the controller, so a reference from OpenLevel holds only
// until the next load; after that UIController::instance has to be asked again.
class UIControllerTest : public LevelFixture {
protected:
    /// Opens the scene the saved counter plays, as the launch would.
    UIController& OpenLevel(int savedCounter) {
        // The counter has to be on disk before the load, so that the scene and LevelManager agree
        // with it. With 8 scenes in the build, counter 13 opens scene 13 % 8 = 5.
        SaveCounter(savedCounter);
        scenes.LoadSceneNow(savedCounter % 8);
        // One frame lets the scene's objects start; the base, for example, fills the health label
        // during it.
        world.Frame();
        return *UIController::instance;
    }
    // Goes through the instance rather than a kept reference, so it still answers for the current
    // scene after a tap has loaded another one.
    bool WinShown() { return UIController::instance->WinPanel->ActiveSelf(); }
    bool LostShown() { return UIController::instance->LostPanel->ActiveSelf(); }
    /// A finger tap on the middle of the panel's button, through the input system.
    void Tap(engine::SceneObject& panel) {
        auto* button = panel.GetComponentInChildren<engine::Button>();
        engine::Rect rect = button->GetComponent<engine::RectTransform>()->ScreenRect();
        // Press and release get a frame each, so the button sees two separate events. The point
        // was worked out beforehand, so both land on the same spot.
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
    // The tap only asks for the next scene; this extra frame lets the load finish before the build
    // index is read.
    world.Frame();
    ASSERT_EQ(ActiveBuildIndex(), 7);
    // The controller in ui belongs to scene 6, which has been replaced, so the win goes to the new
    // one.
    UIController::instance->OnLevelWin();
    // After 7 the counter skips 8, which would be the launch scene (8 % 8 = 0), and 9, the first
    // level again (9 % 8 = 1), and lands on 10.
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
    // A win reported after a loss must not move the counter either, or the player would skip a
    // level that was lost.
    EXPECT_EQ(SavedOnDisk(), 3);
    EXPECT_EQ(LevelManager::instance->Level, 3);

    // The same check in the other order needs a fresh scene, because the first panel stays up for
    // as long as its scene lives.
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
    // Only the address of the old controller is compared here; ui must not be used for anything
    // else once the scene has been reloaded.
    EXPECT_NE(UIController::instance.Get(), &ui) << "a fresh copy of the scene";
    EXPECT_FALSE(LostShown());
    EXPECT_EQ(SavedOnDisk(), 13);
}

TEST_F(UIControllerTest, NextLevelMovesACounterOnTheLaunchSceneOnByTwo) {
    UIController& ui = OpenLevel(7);
    // Changes the counter in memory only; the disk still says 7. Since 8 % 8 = 0 is the launch
    // scene, LoadNextLevel has to go on to 10 and save that.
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
    // The message still goes out after the loss, but the controller must leave the count at 3.
    Messenger<>::Broadcast(Message::OnEnemyDie);
    EXPECT_EQ(ui.PointsTmp->GetText(), "3");
}

TEST_F(UIControllerTest, TheHealthBarShowsTheShareOfHitPointsLeftAndItsLabelTheNumber) {
    UIController& ui = OpenLevel(1);  // the shipped base has 15 hit points
    EXPECT_EQ(ui.HealthTxt->GetText(), "15/15") << "the base told the bar on its first frame";
    // The fill is points over 15, so 3 gives 0.2. Damage can overshoot, and -2 has to show as an
    // empty bar and "0/15", not as a negative number.
    for (auto [points, fill, label] : {std::tuple{15, 1.0f, "15/15"}, {3, 0.2f, "3/15"}, {0, 0.0f, "0/15"}, {-2, 0.0f, "0/15"}}) {
        ui.SetBaseHealthLeft(points);
        EXPECT_FLOAT_EQ(ui.HealthBar->FillAmount(), fill) << points;
        EXPECT_EQ(ui.HealthTxt->GetText(), label);
    }
}

TEST_F(UIControllerTest, ASoldierAtTheBaseCountsAsAKillAndABreachAndTheEndPanelsTakeTheNumbers) {
    UIController& ui = OpenLevel(1);
    EXPECT_EQ(ui.BreachesTxt->GetText(), "0");
    Messenger<>::Broadcast(Message::OnEnemyDie);
    Messenger<>::Broadcast(Message::OnEnemyDie);  // the base's own kill is a death too
    // A breach does not add a kill by itself: two deaths and one breach give 2 and 1. A soldier
    // who reaches the base therefore has to send both messages.
    Messenger<>::Broadcast(Message::OnEnemyReachedBase);
    // The count goes up without a ball object, so null will do here.
    ui.OnBallLost(nullptr);
    ui.SetBaseHealthLeft(9);
    EXPECT_EQ(ui.PointsTmp->GetText(), "2");
    EXPECT_EQ(ui.BreachesTxt->GetText(), "1");
    LevelResults results = ui.Results();
    EXPECT_EQ(results.kills, 2);
    EXPECT_EQ(results.breaches, 1);
    EXPECT_EQ(results.ballsLost, 1);
    // 9 of 15 hit points left earn two stars.
    EXPECT_EQ(results.stars, 2);

    // The loss panel takes its numbers at this moment, so the counts above have to be complete
    // before the call.
    ui.OnLevelLost();
    EXPECT_EQ(ui.LostResults->Kills->GetText(), "2");
    EXPECT_EQ(ui.LostResults->Breaches->GetText(), "1");
    EXPECT_EQ(ui.LostResults->BallsLost->GetText(), "1");
    Messenger<>::Broadcast(Message::OnEnemyReachedBase);
    ui.OnBallLost(nullptr);
    EXPECT_EQ(ui.BreachesTxt->GetText(), "1") << "nothing counts after a loss";
    EXPECT_EQ(ui.Results().ballsLost, 1);
}

TEST_F(UIControllerTest, ASoldierWalkingIntoTheBaseShowsAsABreachAndAKill) {
    UIController& ui = OpenLevel(2);
    std::vector<EnemyUnit*> marching;
    // Waits up to 1800 frames, 30 seconds at 60 a second, and stops at the first frame with a
    // living soldier.
    for (int frame = 0; frame < 60 * 30 && marching.empty(); ++frame) {
        world.Frame();
        marching = engine::FindObjectsOfType<EnemyUnit>();
        // Dead soldiers can still be found in the scene, and one of them would not count as a new
        // kill.
        std::erase_if(marching, [](EnemyUnit* enemy) { return enemy->IsDead; });
    }
    ASSERT_FALSE(marching.empty()) << "the first wave marches";
    // The table may have killed someone during the wait, so the test checks the increase and not a
    // fixed number.
    const int killsBefore = std::stoi(ui.PointsTmp->GetText());
    marching.front()->OnDeathByBase();
    EXPECT_EQ(ui.BreachesTxt->GetText(), "1");
    EXPECT_EQ(std::stoi(ui.PointsTmp->GetText()), killsBefore + 1);
}

TEST_F(UIControllerTest, TheBallsInPlayFollowTheBallsManager) {
    UIController& ui = OpenLevel(2);
    world.RunSeconds(1);  // the first ball is on the slingshot
    EXPECT_EQ(ui.BallsTxt->GetText(), "1");
    BallsManager::instance->InstantiateBall();  // refused: the slingshot is loaded
    // A bare object is enough to count as a ball. With the refused one adding nothing, the label
    // goes from 1 to 2.
    BallsManager::instance->OnNewBall(&world.CreateObject("Extra Ball"));
    world.Frame();
    EXPECT_EQ(ui.BallsTxt->GetText(), "2");
}

TEST_F(UIControllerTest, AWinShowsItsStarsForTheBasesHealthLeft) {
    for (auto [health, stars] : {std::pair{15, 3}, {7, 2}, {1, 1}}) {
        // Reloads for each case, since a win panel that is already up would keep the stars of the
        // case before.
        UIController& ui = OpenLevel(2);
        ui.SetBaseHealthLeft(health);
        ui.OnLevelWin();
        const ResultsPanel& panel = *ui.WinResults;
        ASSERT_EQ(panel.Stars.size(), 3u);
        // Stars fill from the left: with 7 hit points and two stars, stars 0 and 1 have the earned
        // colour and star 2 the missing one.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel.Stars[static_cast<size_t>(i)]->ImageColor, i < stars ? panel.EarnedColor : panel.MissingColor) << health << " star " << i;
    }
}

}  // namespace
}  // namespace game
