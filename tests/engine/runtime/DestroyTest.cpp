/*
 * Destroys objects and components at different moments and checks the exact order of the callbacks
 * that follow. Recorders write each callback to the world's log as "label.Callback"; the tests run
 * frames, take the log as a journal and compare it. Refs held from before show when a target
 * counts as gone.
 */
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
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

class DestroyTest : public ::testing::Test {
protected:
    // `world` is declared further down but is already built here, because members are constructed
    // before the constructor's body runs.
    DestroyTest() { LifecycleRecorder::Register(world.Types()); }

    // The parent is set before the recorder is added, so the recorder wakes already in its place
    // in the hierarchy.
    LifecycleRecorder& Add(const std::string& label, SceneObject* parent = nullptr) {
        SceneObject& object = world.CreateObject(label);
        if (parent) object.GetTransform().SetParent(&parent->GetTransform());
        return *object.AddComponent<LifecycleRecorder>(label);
    }
    // Empties the log as well, so each expectation sees only the callbacks since the previous
    // call.
    std::vector<std::string> TakeJournal() {
        auto lines = Journal(world.Log());
        world.Log().Clear();
        return lines;
    }

    TestWorld world{TestWorldOptions{.registerGame = false}};
};

TEST_F(DestroyTest, DestroyKeepsTheObjectUntilTheEndOfTheFrameThenRemovesChildrenFirst) {
    LifecycleRecorder& parent = Add("P");
    LifecycleRecorder& child = Add("C", &parent.GetSceneObject());
    // This frame uses up the Start calls of P and C, which leaves K's as the only Start in the
    // journal below.
    world.Frame();
    TakeJournal();
    Ref<SceneObject> parentRef(&parent.GetSceneObject());
    Ref<LifecycleRecorder> childRef(&child);

    // Destroyed during the frame, by another component's Update: both still run this frame.
    LifecycleRecorder& killer = Add("K");
    // Drops K's Awake and OnEnable, logged as soon as it was added.
    TakeJournal();
    bool destroyed = false;
    killer.onUpdate = [&] {
        if (std::exchange(destroyed, true)) return;
        Destroy(&parent.GetSceneObject());
        EXPECT_TRUE(parentRef && childRef) << "alive until the end of the frame";
    };
    world.Frame();
    // K was added last, so P has already updated when K destroys it; its LateUpdate still runs.
    // Removal waits until every LateUpdate is done, and the child goes before its parent.
    EXPECT_THAT(TakeJournal(), ElementsAre("K.Start", "P.Update", "C.Update", "K.Update", "P.LateUpdate", "C.LateUpdate",
                                           "K.LateUpdate", "C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.ActiveScene().ObjectCount(), 1);
}

TEST_F(DestroyTest, DestroyImmediateRemovesAtOnceAndRefsStayEmptyWhenTheSlotIsReused) {
    LifecycleRecorder& a = Add("A");
    Ref<LifecycleRecorder> ref(&a);
    TakeJournal();
    DestroyImmediate(&a.GetSceneObject());
    EXPECT_THAT(TakeJournal(), ElementsAre("A.OnDisable", "A.OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    // WasSet stays true although Get gives null, so a ref that lost its target can still be told
    // from an unset one.
    EXPECT_TRUE(ref.WasSet());

    // New objects may take the freed slot; the old handle must not see them.
    for (int i = 0; i < 4; ++i) Add("New");
    EXPECT_FALSE(ref);
    int calls = 0;
    if (ref) ++calls;
    EXPECT_EQ(calls, 0);
    world.Frame();
}

TEST_F(DestroyTest, DestroyWithADelayRemovesOnTheFrameTheDelayEnds) {
    LifecycleRecorder& a = Add("A");
    Ref<SceneObject> ref(&a.GetSceneObject());
    Destroy(&a.GetSceneObject(), 1.5f);
    // A test frame lasts 1/60 s: 89 frames stop just short of the delay and the 90th reaches it.
    world.Frame(89);  // 1.483 s
    EXPECT_TRUE(ref);
    world.Frame();  // 1.5 s
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
    LifecycleRecorder& a = Add("A");
    SceneObject& object = a.GetSceneObject();
    Destroy(&a);
    EXPECT_EQ(object.GetComponent<LifecycleRecorder>(), nullptr) << "a component being destroyed is not found";
    world.Frame();
    // Hidden from GetComponent at once, the component still gets its Start and both updates before
    // the frame ends. Awake and OnEnable appear because the journal was not taken after Add.
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable",
                                           "A.OnDestroy"));
    EXPECT_EQ(object.Components().size(), 1u);
}

TEST_F(DestroyTest, AnOnDestroyThatDestroysAnotherObjectRemovesItTheSameFrame) {
    LifecycleRecorder& a = Add("A");
    LifecycleRecorder& b = Add("B");
    LifecycleRecorder& c = Add("C");
    Ref<SceneObject> bRef(&b.GetSceneObject()), cRef(&c.GetSceneObject());
    // A's removal asks for B's while the end-of-frame removals are under way, and B's then removes
    // C on the spot. Removals must therefore go on until no request is left; a single pass over
    // those known at the start would leave B and C alive.
    a.onDestroy = [&] { Destroy(&b.GetSceneObject()); };
    b.onDestroy = [&] { DestroyImmediate(&c.GetSceneObject()); };
    world.Frame();
    TakeJournal();
    Destroy(&a.GetSceneObject());
    world.Frame();
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(cRef);
    std::vector<std::string> journal = TakeJournal();
    // The updates of the same frame come first in the journal; the last six lines are two
    // callbacks for each of the three objects.
    std::vector<std::string> removals(journal.end() - 6, journal.end());
    EXPECT_THAT(removals, ElementsAre("A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy", "C.OnDisable", "C.OnDestroy"));
}

TEST_F(DestroyTest, AnObjectThatNeverWokeGetsNoOnDestroy) {
    SceneObject& object = world.CreateObject("Dormant");
    // Deactivated before the recorder is added, so Awake never runs and neither OnDisable nor
    // OnDestroy is owed.
    object.SetActive(false);
    object.AddComponent<LifecycleRecorder>("D");
    Destroy(&object);
    world.Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre());
    EXPECT_EQ(world.ActiveScene().ObjectCount(), 0);
}

}  // namespace
}  // namespace engine
