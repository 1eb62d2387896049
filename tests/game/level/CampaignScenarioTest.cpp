// The campaign past its last level, in the game's real scenes: a win at level 7 goes on to the
// next pass, which starts at Level_02, numbers its levels on from 8 and marches larger squares.
#include "engine/runtime/ComponentIndex.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/RunSummary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/level/UIController.h"
#include "game/units/SquareFormation.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

class CampaignScenarioTest : public LevelFixture {
protected:
    std::string LevelText() { return UIController::instance->LevelTxt->GetText(); }
    long WavesStarted() { return world.Engine().Summary().Count("waves"); }
    // Plays on until `waves` more waves have started (no one defends: the squares march on).
    void PlayUntilWaves(long waves) {
        const long until = WavesStarted() + waves;
        while (WavesStarted() < until && world.GameTime() < 600) world.Frame();
        ASSERT_EQ(WavesStarted(), until);
    }
    int LargestSquare() {
        int largest = 0;
        for (const SquareFormation* square : engine::EnabledComponents<SquareFormation>())
            largest = std::max(largest, square->UnitsCount);
        return largest;
    }
};

TEST_F(CampaignScenarioTest, AWinAtLevelSevenGoesOnToLevelTwoAsLevelEight) {
    SaveCounter(7);
    scenes.LoadSceneNow(7);
    world.Frame();
    ASSERT_EQ(scenes.GetActiveScene().Name(), "Level_07");
    EXPECT_EQ(LevelText(), "Level 7");

    UIController::instance->OnLevelWin();
    EXPECT_EQ(SavedOnDisk(), 10) << "the win moves past the launch scene and the first level";
    engine::Button* next = UIController::instance->WinPanel->GetComponentInChildren<engine::Button>();
    ASSERT_NE(next, nullptr);
    next->Press();
    world.Frame(2);
    ASSERT_EQ(scenes.GetActiveScene().Name(), "Level_02");
    EXPECT_EQ(LevelManager::instance->Level, 10);
    EXPECT_EQ(LevelText(), "Level 8");
    EXPECT_EQ(SavedOnDisk(), 10);
}

// Level_02's sixth wave brings a square of four shield bearers: a quarter more for each pass
// completed (its earlier squares of three gain nothing yet: a quarter of three is less than one).
TEST_F(CampaignScenarioTest, EachLaterPassOfLevelTwoMarchesLargerSquaresUnderItsOwnNumber) {
    struct Case {
        int counter;
        const char* shown;
        int square;
    };
    for (Case pass : {Case{2, "Level 2", 4}, Case{10, "Level 8", 5}, Case{18, "Level 14", 6}}) {
        SCOPED_TRACE(pass.counter);
        SaveCounter(pass.counter);
        scenes.LoadSceneNow(2);
        world.Frame();
        EXPECT_EQ(LevelManager::instance->Level, pass.counter);
        EXPECT_EQ(LevelText(), pass.shown);
        PlayUntilWaves(6);
        EXPECT_EQ(LargestSquare(), pass.square);
    }
}

}  // namespace
}  // namespace game
