// The players' level select and the counter it sets: a chosen level's Retry replays it and its
// Next level goes on from it, and the levels reached before stay open.
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/level/LevelCounter.h"
#include "game/level/UIController.h"
#include "game/shell/LevelSelect.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Checks the translation between the level numbers a player sees and the saved counter, and the
// screen built on it. The rules tests call LevelCounter and LevelSelect::ListFor directly with a
// build of 8 scenes. The scene tests save a counter, open the level select, pick a level and
// follow the counter through Retry and Next level. Two values matter there: the counter, which
// drops to the chosen level, and the highest level reached, which must not.
constexpr int N = 8;

TEST(LevelSelectRules, EachNumberThePlayerSeesHasOnePlayableCounter) {
    // Up to 7 both numbers agree. Each later pass has only six levels, because the launch scene
    // and the first level are skipped: 8 maps to 10 (past 8 and 9), 13 to 15, and 14 to 18 (past
    // 16 and 17).
    const std::pair<int, int> shownToCounter[] = {{1, 1}, {7, 7}, {8, 10}, {13, 15}, {14, 18}, {20, 26}};
    for (auto [shown, counter] : shownToCounter) EXPECT_EQ(LevelCounter::OfDisplayed(shown, N), counter) << shown;
    for (int shown = 1; shown <= 60; ++shown) {
        const int counter = LevelCounter::OfDisplayed(shown, N);
        // The way back must give the same number, or the level shown would differ from the one
        // being played.
        EXPECT_EQ(LevelCounter::Displayed(counter, N), shown);
        EXPECT_NE(counter % N, 0) << "never the launch scene";
        if (shown > N - 1) {
            EXPECT_NE(counter % N, 1) << "the first level is played once";
        }
    }
}

TEST(LevelSelectRules, TheListHoldsTheFirstPassAndEveryLevelReached) {
    struct Case {
        int reached, first, last, open;
    };
    // The third argument, 21, caps the list. Counter 100 is shown as level 76, so the list runs
    // from 76 - 21 + 1 = 56 to 76. With little reached, it still shows the first seven levels and
    // locks the rest.
    for (const Case& c : {Case{0, 1, 7, 1}, Case{5, 1, 7, 5}, Case{15, 1, 13, 13}, Case{100, 56, 76, 76}}) {
        const LevelSelect::Listing listing = LevelSelect::ListFor(c.reached, N, 21);
        EXPECT_EQ(listing.first, c.first) << c.reached;
        EXPECT_EQ(listing.last, c.last) << c.reached;
        EXPECT_EQ(listing.highestOpen, c.open) << c.reached;
    }
}

class LevelSelectTest : public LevelFixture {
protected:
    // Opens a new store on each call, so it sees what is on disk, not what the game holds in
    // memory. A missing key gives -1.
    int SavedReached() const { return engine::SettingsStore(world.DataFolder() / "settings.json").GetInt("LevelReached", -1); }
};

TEST_F(LevelSelectTest, TheScreenShowsTheLevelsReachedAndLocksTheRest) {
    SaveCounter(4);
    ASSERT_NE(scenes.LoadSceneNow("LevelSelect"), nullptr);
    engine::Transform* grid = world.ActiveScene().Find("Level Select Canvas")->GetTransform().Find("Levels");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->ChildCount(), 7);
    for (int level = 1; level <= 7; ++level) {
        engine::SceneObject& button = grid->GetChild(level - 1)->GetSceneObject();
        EXPECT_EQ(button.GetComponent<engine::Button>()->Interactable, level <= 4) << level;
        EXPECT_EQ(button.GetTransform().Find("Lock")->GetSceneObject().ActiveSelf(), level > 4) << level;
    }
    // Children count from 0, so child 1 is the button of level 2.
    grid->GetChild(1)->GetSceneObject().GetComponent<engine::Button>()->Press();
    world.Frame();
    EXPECT_EQ(ActiveBuildIndex(), 2);
    EXPECT_EQ(SavedOnDisk(), 2);
    // Playing level 2 again lowers the counter to 2, so the 4 has to be kept under its own key or
    // levels 3 and 4 would lock again.
    EXPECT_EQ(SavedReached(), 4);
}

TEST_F(LevelSelectTest, AChosenLevelRetriesItselfGoesOnFromItselfAndKeepsWhatWasReached) {
    SaveCounter(12);
    ASSERT_NE(scenes.LoadSceneNow("LevelSelect"), nullptr);
    world.ActiveScene().Find("Level Select")->GetComponent<LevelSelect>()->ChooseLevel(3);
    world.Frame(2);
    ASSERT_EQ(ActiveBuildIndex(), 3);
    EXPECT_EQ(SavedOnDisk(), 3);
    EXPECT_EQ(LevelCounter::Reached(), 12);

    // Retry loads the scene of the saved counter, now 3; with the old 12 it would open scene 12 %
    // 8 = 4.
    UIController::instance->ReloadScene();
    world.Frame(2);
    EXPECT_EQ(ActiveBuildIndex(), 3) << "Retry";
    UIController::instance->OnLevelWin();
    EXPECT_EQ(SavedOnDisk(), 4);
    UIController::instance->LoadNextLevel();
    world.Frame(2);
    EXPECT_EQ(ActiveBuildIndex(), 4) << "Next level";
    EXPECT_EQ(SavedReached(), 12);
    // Counter 12 is shown as level 10, since 10 follows 7 as level 8. Winning level 3 has not
    // changed that.
    EXPECT_EQ(LevelSelect::ListFor(LevelCounter::Reached(), N, 21).highestOpen, 10);
}

TEST_F(LevelSelectTest, ALevelOpenedByNameOnAFreshInstallRetriesItself) {
    scenes.LoadSceneNow(3);
    world.Frame(2);
    // Nothing was saved before, so the level itself has to write its counter when opened; Retry
    // would otherwise have nothing to go back to.
    EXPECT_EQ(SavedOnDisk(), 3);
    UIController::instance->ReloadScene();
    world.Frame(2);
    EXPECT_EQ(ActiveBuildIndex(), 3);
    EXPECT_EQ(SavedReached(), -1) << "no second key while nothing lies beyond the counter";
}

}  // namespace
}  // namespace game
