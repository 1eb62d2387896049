/*
 * Checks when scenes are loaded, activated and unloaded, and in what order their components hear
 * of it. LifecycleRecorder components write their callbacks to the world's log, which the fixture
 * turns into a journal and clears between steps. Tests place a request with the scene manager,
 * step frames, then compare the journal, the names of the loaded scenes or the labels of the live
 * recorders. Requests take effect at the end of a frame, whereas LoadSceneNow, used for setup,
 * acts before it returns.
 */
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/scene/LifecycleRecorder.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

class SceneFlowTest : public ::testing::Test {
protected:
    // The recorder type must be registered before a scene that uses it is read. The frame after
    // the load gets the Start calls over with, and clearing the log lets a test begin with an
    // empty journal.
    SceneFlowTest() {
        LifecycleRecorder::Register(world.Types());
        world.UseBuildList();
        scenes.LoadSceneNow(0);
        world.Frame();
        world.Log().Clear();
    }

    // Reading also empties the log, so a second call returns only what happened in between. Errors
    // logged so far are cleared as well: check those first.
    std::vector<std::string> TakeJournal() {
        auto lines = Journal(world.Log());
        world.Log().Clear();
        return lines;
    }
    std::string Active() { return scenes.GetActiveScene().Name(); }
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (const auto& scene : scenes.LoadedScenes()) names.push_back(scene->Name());
        return names;
    }
    // Looks through the live components rather than the scene list, so it shows whose objects are
    // really present.
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const LifecycleRecorder* recorder : FindObjectsOfType<LifecycleRecorder>()) labels.push_back(recorder->Label);
        return labels;
    }

    // Must stay declared before the reference below, which is bound through it; members are
    // initialised in order of declaration.
    TestWorld world{TestWorldOptions{.assets = SIEGEBALL_TEST_FIXTURES "/flow", .registerGame = false}};
    SceneManager& scenes = world.Engine().Scenes();
};

TEST_F(SceneFlowTest, TheBuildListComesFromBuildJsonInOrder) {
    EXPECT_EQ(scenes.SceneCountInBuildSettings(), 3);
    EXPECT_EQ(scenes.BuildIndexOf("Second"), 1);
    EXPECT_EQ(scenes.BuildList()[2].path, "scenes/Extra.scene.json");
    EXPECT_EQ(scenes.BuildIndexOf("Missing"), -1);
    EXPECT_EQ(Active(), "Start");
    EXPECT_EQ(scenes.GetActiveScene().BuildIndex(), 0);
}

TEST_F(SceneFlowTest, ALoadByIndexOrNameHappensAtTheEndOfTheFrame) {
    const std::function<void()> requests[] = {[&] { scenes.LoadScene(1); }, [&] { scenes.LoadScene("Second"); }};
    for (const auto& request : requests) {
        // Goes back to the first scene, because the pass before left "Second" active.
        scenes.LoadSceneNow(0);
        // Half a second passes in the old scene, so that the level time checked below is 0 only if
        // the load resets it.
        world.Frame(30);
        world.Log().Clear();

        request();
        EXPECT_EQ(Active(), "Start") << "nothing happens before the end of the frame";
        world.Frame();
        // The old scene finishes its whole frame before it is torn down, with OldChild going
        // before its parent Old and OnDisable before OnDestroy. The new scene gets Awake and
        // OnEnable in that same frame, but Start only in the next one.
        EXPECT_THAT(TakeJournal(),
                    ElementsAre("Keeper.Update", "Old.Update", "OldChild.Update", "Keeper.LateUpdate", "Old.LateUpdate",
                                "OldChild.LateUpdate", "Keeper.OnDisable", "Keeper.OnDestroy", "OldChild.OnDisable",
                                "OldChild.OnDestroy", "Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable"));
        EXPECT_EQ(Active(), "Second");
        EXPECT_THAT(Loaded(), ElementsAre("Second"));
        EXPECT_FLOAT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
        world.Frame();
        EXPECT_THAT(TakeJournal(), ElementsAre("New.Start", "New.Update", "New.LateUpdate"));
    }
}

TEST_F(SceneFlowTest, ObjectsMarkedDontDestroyOnLoadSurviveLoads) {
    SceneObject& keeper = *scenes.GetActiveScene().Find("Keeper");
    // A Ref can tell that its object was destroyed, where the plain reference would dangle if the
    // load did take the keeper away.
    Ref<SceneObject> keeperRef(&keeper);
    scenes.DontDestroyOnLoad(keeper);
    scenes.LoadScene("Second");
    world.Frame();
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(world.Log().Contains("Keeper.OnDestroy"));
    EXPECT_EQ(Active(), "Second");
    world.Log().Clear();
    world.Frame();
    // New.Start comes before Keeper.Update: pending Start calls run ahead of the updates of all
    // objects, not just their own.
    EXPECT_THAT(TakeJournal(), ElementsAre("New.Start", "Keeper.Update", "New.Update", "Keeper.LateUpdate", "New.LateUpdate"));
    // The kept object lives on outside the new scene, so a search in the active scene does not
    // find it.
    EXPECT_EQ(scenes.GetActiveScene().Find("Keeper"), nullptr);
}

TEST_F(SceneFlowTest, ABackgroundLoadReportsProgressUpToNineTenthsAndWaitsUntilActivationIsAllowed) {
    scenes.SetBackgroundLoadTime(2.0f);
    auto operation = scenes.LoadSceneAsync("Second");
    ASSERT_NE(operation, nullptr);
    // Has to be set before the load is ready, or the scene would activate by itself.
    operation->SetAllowSceneActivation(false);
    float last = 0;
    // 180 frames are 3 s, one second longer than the load takes, so progress has time to run past
    // its cap if it were going to.
    for (int frame = 1; frame <= 180; ++frame) {
        world.Frame();
        EXPECT_GE(operation->Progress(), last);
        last = operation->Progress();
        if (frame == 60) {
            // 60 frames are 1 s of the 2 s load: half of 0.9 is 0.45.
            EXPECT_THAT(operation->Progress(), FloatNear(0.45f, 1e-4f));
        }
    }
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(Active(), "Start");
    EXPECT_THAT(Labels(), ElementsAre("Keeper", "Old", "OldChild")) << "the waiting scene does not run";

    operation->SetAllowSceneActivation(true);
    world.Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(Active(), "Second");
    EXPECT_THAT(Labels(), ElementsAre("New"));
}

TEST_F(SceneFlowTest, ABackgroundLoadActivatesWhenReadyOrWhenItsHoldEnds) {
    struct Case {
        const char* what;
        double releaseAt;  // game time of the frame at whose end activation is allowed; 0: never held
        int frames;        // frames until the new scene is active
    };
    // At 60 frames a second, 0.2 s is 12 frames and 0.5 s is 30. In the second case the load is
    // ready long before, so the hold alone decides.
    for (Case c : {Case{"not held: ready at 0.2 s", 0, 12}, Case{"held until 0.5 s", 0.5, 30}}) {
        SCOPED_TRACE(c.what);
        scenes.LoadSceneNow(0);
        scenes.SetBackgroundLoadTime(0.2f);
        auto operation = scenes.LoadSceneAsync("Second");
        operation->SetAllowSceneActivation(c.releaseAt == 0);
        int frames = 0;
        // The cap of 60 frames turns a scene that never activates into a failed check instead of
        // an endless loop.
        while (Active() != "Second" && frames < 60) {
            // frames + 1 is the number of the frame about to run. Adding 0.5 rounds to the nearest
            // whole frame, so 0.5 * 60 gives 30 and the hold ends just before frame 30.
            if (c.releaseAt > 0 && frames + 1 == static_cast<int>(c.releaseAt * 60 + 0.5)) operation->SetAllowSceneActivation(true);
            world.Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(SceneFlowTest, AnAdditiveSceneRunsBesideTheActiveOneUntilItIsUnloaded) {
    scenes.LoadScene("Extra", LoadSceneMode::Additive);
    world.Frame();
    EXPECT_THAT(Loaded(), ElementsAre("Start", "Extra"));
    // Loading beside the active scene must not change which one is active.
    EXPECT_EQ(Active(), "Start");
    EXPECT_THAT(Labels(), ElementsAre("Keeper", "Old", "OldChild", "Extra"));
    world.Log().Clear();

    auto operation = scenes.UnloadSceneAsync("Extra");
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->IsDone());
    world.Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_THAT(Loaded(), ElementsAre("Start"));
    EXPECT_THAT(Labels(), ElementsAre("Keeper", "Old", "OldChild"));
    std::vector<std::string> journal = TakeJournal();
    // The last frame's updates stand earlier in the journal; only its end, where the scene is
    // taken down, matters here.
    EXPECT_THAT(std::vector<std::string>(journal.end() - 2, journal.end()), ElementsAre("Extra.OnDisable", "Extra.OnDestroy"));
}

TEST_F(SceneFlowTest, LoadingASceneOutsideTheBuildLogsAndChangesNothing) {
    scenes.LoadScene(7);
    scenes.LoadScene("Nowhere");
    // The build has indices 0 to 2, so 3 is the first one past its end. A refused background load
    // returns no operation, and callers have to check for that.
    EXPECT_EQ(scenes.LoadSceneAsync(3), nullptr);
    world.Frame();
    EXPECT_EQ(Active(), "Start");
    // The three messages come in the order of the requests. The one for a name differs because a
    // name may also match a scene file outside the build.
    EXPECT_THAT(world.Log().Errors(), ElementsAre("Scene with build index 7 couldn't be loaded because it is not in the build",
                                                  "Scene 'Nowhere' couldn't be loaded because it is not in the build and no scene file has that name",
                                                  "Scene with build index 3 couldn't be loaded because it is not in the build"));
}

// A scene file outside the build list (the test selector) loads by its name, with build index -1,
// and leaves the build's numbering alone.
TEST_F(SceneFlowTest, ASceneFileOutsideTheBuildLoadsByName) {
    std::filesystem::path assets = std::filesystem::path(SIEGEBALL_TEST_FIXTURES) / "flow";
    // Without the file the load would fail for another reason, so its presence is asserted first.
    ASSERT_TRUE(std::filesystem::exists(assets / "scenes" / "Loose.scene.json"));
    scenes.LoadScene("Loose");
    world.Frame();
    EXPECT_EQ(Active(), "Loose");
    EXPECT_EQ(scenes.GetActiveScene().BuildIndex(), -1);
    EXPECT_EQ(scenes.SceneCountInBuildSettings(), 3);
    EXPECT_TRUE(world.Log().Errors().empty());
}

}  // namespace
}  // namespace engine
