// The testing selector: one button per scene of the build, background loads held back to half
// a second, and the selector itself outliving the scenes it loads.
#include "engine/scene/FindObjects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/LoadChallengeSelectorScene.h"
#include "game/level/SceneSelector.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Exercises the scene selector through real scene loads. The fixture loads ChallengeSelector and
// runs a frame before each test; tests then press buttons through OnClick or call LoadScene
// directly, and SecondsUntilActive steps frames until the wanted scene is active. They reach the
// selector through SceneSelector::instance, which changes hands when a second selector is
// activated. The name test needs no world: the folder goes, but an ending is cut only when it is
// the full .scene.json, so scenes/Notes.json gives Notes.json.
TEST(SceneSelectorNames, AButtonIsLabelledWithTheSceneFileNameWithoutFolderOrExtension) {
    struct Case {
        const char* path;
        const char* name;
    };
    for (const Case& c : {Case{"scenes/Level_03.scene.json", "Level_03"}, Case{"Level_03.scene.json", "Level_03"},
                          Case{"a/b/Bonus Round.scene.json", "Bonus Round"}, Case{"scenes/Notes.json", "Notes.json"}}) {
        EXPECT_EQ(SceneSelector::SceneNameOf(c.path), c.name) << c.path;
    }
}

class SceneSelectorTest : public LevelFixture {
protected:
    SceneSelectorTest() {
        scenes.LoadSceneNow("ChallengeSelector");
        world.Frame();
    }

    // Reads the panel afresh on each call, in child order. With the fixture's own selector the
    // index equals the build index, so Buttons()[3] is Level_03 because Launch holds 0.
    std::vector<engine::Button*> Buttons() {
        std::vector<engine::Button*> buttons;
        engine::Transform& panel = SceneSelector::instance->buttonsPanel->GetTransform();
        for (int i = 0; i < panel.ChildCount(); ++i)
            buttons.push_back(panel.GetChild(i)->GetSceneObject().GetComponent<engine::Button>());
        return buttons;
    }
    std::string Label(engine::Button* button) { return button->GetComponentInChildren<engine::Text>()->GetText(); }
    /// Frames until the active scene is `name` (or `limit` seconds): the game time it took.
    double SecondsUntilActive(const std::string& name, double limit = 5) {
        // Measured in game time, so the result moves in whole frames. A scene that never becomes
        // active ends the loop at about `limit`, 5 seconds, which is outside every bound the tests
        // put on the result.
        const double start = world.GameTime();
        while (scenes.GetActiveScene().Name() != name && world.GameTime() - start < limit) world.Frame();
        return world.GameTime() - start;
    }
};

TEST_F(SceneSelectorTest, ListsEverySceneOfTheBuildInOrder) {
    std::vector<std::string> labels;
    for (engine::Button* button : Buttons()) labels.push_back(Label(button));
    EXPECT_EQ(labels, (std::vector<std::string>{"Launch", "Level_01", "Level_02", "Level_03", "Level_04", "Level_05",
                                                "Level_06", "Level_07"}));
    EXPECT_TRUE(world.Log().Contains("Scene 0 scenes/Launch.scene.json"));
    EXPECT_TRUE(world.Log().Contains("Scene 7 scenes/Level_07.scene.json"));
}

TEST_F(SceneSelectorTest, ASecondSelectorTakesOverAndCanSkipTheLaunchSceneAndUseItsOwnNames) {
    SceneSelector& first = *SceneSelector::instance;
    engine::SceneObject& object = world.CreateObject("Second Selector");
    // Kept inactive while the component is added and filled in, so that activation below finds the
    // prefab, panel and names already set.
    object.SetActive(false);
    auto& second = *object.AddComponent<SceneSelector>();
    second.loadChallengeButton_prefab = first.loadChallengeButton_prefab;
    second.buttonsPanel = first.buttonsPanel;
    second.diffrentLevelNames = true;
    second.levelNames = {"Meadow", "Ford", "Mill", "Bridge", "Keep", "Walls", "Crown"};
    // The first selector has already logged its scenes, Launch included; without clearing, the
    // check that Scene 0 is absent would fail on those old lines.
    world.Log().Clear();
    object.SetActive(true);

    EXPECT_EQ(SceneSelector::instance.Get(), &second);
    std::vector<engine::Button*> buttons = Buttons();
    // Both selectors share one panel, so the second appends after the first's eight buttons. It
    // skips Launch and adds seven, at 8 to 14: Meadow stands for Level_01 and Crown for Level_07.
    ASSERT_EQ(buttons.size(), 8u + 7u);
    EXPECT_EQ(Label(buttons[8]), "Meadow");
    EXPECT_EQ(Label(buttons[14]), "Crown");
    EXPECT_FALSE(world.Log().Contains("Scene 0 scenes/Launch.scene.json"));
    EXPECT_TRUE(world.Log().Contains("Scene 1 scenes/Level_01.scene.json"));
}

TEST_F(SceneSelectorTest, AButtonLoadsItsSceneInTheBackgroundAndTheMenuStays) {
    Buttons()[3]->OnClick.Invoke();
    EXPECT_TRUE(world.Log().Contains("Scene load : Level_03"));
    EXPECT_NEAR(SecondsUntilActive("Level_03"), 0.5, 2.0 / 60);
    world.Frame(2);
    EXPECT_TRUE(world.Log().Contains("Level_03 Scene loaded"));

    // The selector was kept; the scene it came from was not.
    ASSERT_TRUE(SceneSelector::instance);
    EXPECT_EQ(scenes.GetSceneByName("ChallengeSelector"), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<LoadChallengeSelectorScene>(), nullptr);
    // Pressing a button after the change of scene shows that the kept buttons still work, not
    // merely that the selector object survived.
    Buttons()[5]->OnClick.Invoke();
    EXPECT_LT(SecondsUntilActive("Level_05"), 1);
}

TEST_F(SceneSelectorTest, ASlowLoadActivatesAsSoonAsItIsReadyAndAQuickOneAfterHalfASecond) {
    scenes.SetBackgroundLoadTime(0.2f);
    // A number is a build index, and the log then shows that number instead of a name. The 0.2 s
    // load is ready early and is held to 0.5 s.
    SceneSelector::instance->LoadScene(2);
    EXPECT_TRUE(world.Log().Contains("Scene load : 2"));
    EXPECT_NEAR(SecondsUntilActive("Level_02"), 0.5, 2.0 / 60);
    world.Frame(2);
    EXPECT_TRUE(world.Log().Contains("2 Scene loaded"));

    scenes.SetBackgroundLoadTime(2);
    SceneSelector::instance->LoadScene(std::string("Level_06"));
    // The load time and the half-second hold overlap instead of adding up: a 2 s load activates at
    // about 2 s, not 2.5 s.
    EXPECT_NEAR(SecondsUntilActive("Level_06"), 2, 3.0 / 60);
}

TEST_F(SceneSelectorTest, TheLaunchButtonOpensTheFirstSceneOfTheBuild) {
    engine::FindObjectOfType<LoadChallengeSelectorScene>()->LoadFirstScene();
    world.Frame();
    EXPECT_EQ(scenes.GetActiveScene().BuildIndex(), 0);
}

}  // namespace
}  // namespace game
