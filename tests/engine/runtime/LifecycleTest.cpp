/*
 * Switches objects and components on and off, runs frames and checks which callbacks came, in what
 * order and how often. Recorders log each callback under their label for the order tests and count
 * their fixed updates for the timing tests. Awake and OnEnable come as soon as a component becomes
 * active, while Start waits for the next frame that finds it enabled.
 */
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/scene/LifecycleRecorder.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

class LifecycleTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the world's type registry is ready for the
    // recorder.
    LifecycleTest() { LifecycleRecorder::Register(world.Types()); }

    // Without an object it creates one named after the label. Passing one lets a test deactivate
    // or parent it before the recorder is added.
    LifecycleRecorder& Add(const std::string& label, SceneObject* object = nullptr) {
        if (!object) object = &world.CreateObject(label);
        return *object->AddComponent<LifecycleRecorder>(label);
    }
    // Clears what it returns, so an expectation never sees callbacks that an earlier one has
    // checked.
    std::vector<std::string> TakeJournal() {
        auto lines = Journal(world.Log());
        world.Log().Clear();
        return lines;
    }

    TestWorld world{TestWorldOptions{.registerGame = false}};
};

TEST_F(LifecycleTest, CreationAwakesAndEnablesAtOnceAndStartsOnTheNextFrameBeforeAnyUpdate) {
    LifecycleRecorder& a = Add("A");
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable"));

    // B is created during A's Update: it comes to life at once but neither starts nor updates
    // until the next frame, where its Start comes before every Update.
    bool created = false;
    // exchange returns the old value, false only the first time, so later updates add no further
    // B.
    a.onUpdate = [&] {
        if (!std::exchange(created, true)) Add("B");
    };
    world.Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Start", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"));
    world.Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

// Only the parent is switched off, yet C must stay asleep too: what counts is whether the whole
// chain above a component is active.
TEST_F(LifecycleTest, ComponentsOfAnInactiveObjectAwakeOnlyWhenItIsFirstActivated) {
    SceneObject& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    Add("P", &parent);
    SceneObject& child = world.CreateObject("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    Add("C", &child);
    world.Frame(2);
    EXPECT_THAT(TakeJournal(), ElementsAre());

    parent.SetActive(true);
    // The parent's components finish both callbacks before the child's begin.
    EXPECT_THAT(TakeJournal(), ElementsAre("P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"));
    world.Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("P.Start", "C.Start", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"));

    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"))
        << "Awake runs once per component";
}

TEST_F(LifecycleTest, DisablingStopsUpdatesAndReenablingNeverStartsTwice) {
    LifecycleRecorder& a = Add("A");
    world.Frame();
    TakeJournal();

    a.SetEnabled(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.OnDisable"));
    world.Frame(2);
    EXPECT_THAT(TakeJournal(), ElementsAre());
    EXPECT_FALSE(a.IsActiveAndEnabled());

    a.SetEnabled(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.OnEnable"));
    world.Frame();
    // No Start here: it ran in the first frame, and enabling again brings back only OnEnable and
    // the updates.
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, AComponentCreatedDisabledAwakesButStartsOnlyOnceEnabled) {
    SceneObject& object = world.CreateObject("A");
    object.SetActive(false);
    LifecycleRecorder& a = Add("A", &object);
    // The object is inactive at this point, so the recorder can be disabled before it has ever
    // been enabled. Activating the object then calls Awake alone, because Awake depends on the
    // object and OnEnable also on the component's own switch.
    a.SetEnabled(false);
    object.SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake"));
    world.Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre());

    a.SetEnabled(true);
    world.Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, FixedUpdateRunsAboutEightTimesPerFrameAndFiveHundredTimesASecond) {
    LifecycleRecorder& a = Add("A");
    int before = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frame();
        int steps = a.fixedUpdates - before;
        before = a.fixedUpdates;
        // 500 steps over 60 frames is 8.33 per frame, so the leftover time must carry over and now
        // and then fill a ninth step. Over the second, 40 frames of 8 and 20 of 9 make the 500.
        EXPECT_TRUE(steps == 8 || steps == 9) << "frame " << frame << " had " << steps << " steps";
    }
    EXPECT_EQ(a.fixedUpdates, 500);
}

TEST_F(LifecycleTest, AFrameOfNFiveHundredthsOfASecondRunsExactlyNFixedSteps) {
    LifecycleRecorder& a = Add("A");
    int before = 0;
    for (int steps : {1, 7, 50, 166, 3}) {
        // Frame takes seconds here. Most of these quotients, such as 7 / 500, have no exact binary
        // form, and the rounding must neither lose a step nor leave one over for the next frame.
        world.Engine().Frame(steps / 500.0);
        EXPECT_EQ(a.fixedUpdates - before, steps) << steps << "/500 s";
        before = a.fixedUpdates;
    }
}

TEST_F(LifecycleTest, FixedStepsFollowTheTimeScale) {
    LifecycleRecorder& a = Add("A");
    world.Engine().GetClock().SetTimeScale(0.5f);
    world.Frame(60);
    // 60 frames are one real second, or 0.5 s at half speed: 250 steps. Each step keeps its length
    // in scaled time and there are fewer of them.
    EXPECT_EQ(a.fixedUpdates, 250);
}

// The engine calls only the step callbacks a type overrides; one overridden by a base class
// counts for every type derived from it, whether the object is added in code or loaded by type.
class CountsUpdates : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
// Overrides only LateUpdate itself, so its Update can be found only through the base class.
class InheritsUpdate : public CountsUpdates {
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};

TEST_F(LifecycleTest, AnUpdateOverriddenByABaseClassStillRunsWhetherAddedInCodeOrMadeByType) {
    world.Types().Component<InheritsUpdate>("InheritsUpdate");
    SceneObject& object = world.CreateObject("Derived");
    auto* added = object.AddComponent<InheritsUpdate>();
    // The second component comes from the registry's factory and is handed over ready made, so its
    // concrete type is not known at compile time as in the call above. The cast holds because that
    // name was registered for InheritsUpdate.
    auto* loaded = static_cast<InheritsUpdate*>(
        object.AddComponent(world.Types().Find("InheritsUpdate")->CreateComponent()));
    world.Frame(3);
    for (InheritsUpdate* component : {added, loaded}) {
        // Exactly three: fewer would mean an inherited callback was missed, more that a component
        // was listed twice. The first frame counts too, as Start and Update share it.
        EXPECT_EQ(component->updates, 3);
        EXPECT_EQ(component->lateUpdates, 3);
    }
}

}  // namespace
}  // namespace engine
