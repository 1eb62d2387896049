/*
 * Checks the ways of finding and reaching components in a small hierarchy: across the scene, down
 * through children, up through parents, and by method name with SendMessage. The fixture builds
 * the same tree for each test and then deactivates one object and disables one component. That
 * lets the expectations tell the two states apart: an inactive object is skipped unless asked for,
 * while a disabled component is still found.
 */
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/LifecycleRecorder.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

/// A second receiver of "Ping", and a derived recorder to check that queries see base types.
class Echo : public Component {
public:
    int pings = 0;
    void Ping() { ++pings; }
};
// Left out of the type registry: the typed queries find it, but a message sent by name does not
// reach it.
class LoudRecorder : public LifecycleRecorder {};

class ComponentQueryTest : public ::testing::Test {
protected:
    ComponentQueryTest() {
        LifecycleRecorder::Register(world.Types());
        world.Types().Component<Echo>("Echo").Method("Ping", &Echo::Ping);
        // Root(A) ── Mid(B, inactive) ── Leaf(C)
        //        └── Side(D, disabled; LoudRecorder E)
        // Other(F)
        mid.GetTransform().SetParent(&root.GetTransform());
        leaf.GetTransform().SetParent(&mid.GetTransform());
        side.GetTransform().SetParent(&root.GetTransform());
        a = root.AddComponent<LifecycleRecorder>("A");
        b = mid.AddComponent<LifecycleRecorder>("B");
        c = leaf.AddComponent<LifecycleRecorder>("C");
        d = side.AddComponent<LifecycleRecorder>("D");
        e = side.AddComponent<LoudRecorder>();
        f = other.AddComponent<LifecycleRecorder>("F");
        // Leaf keeps its own switch on and is inactive only through Mid, so C tests the inherited
        // state and B the object's own.
        mid.SetActive(false);
        d->SetEnabled(false);
    }

    TestWorld world{TestWorldOptions{.registerGame = false}};
    // Members are initialised in the order they are declared, so world has to stand above the
    // objects it creates. The same order puts Root ahead of Other among the scene's roots.
    SceneObject& root = world.CreateObject("Root");
    SceneObject& mid = world.CreateObject("Mid");
    SceneObject& leaf = world.CreateObject("Leaf");
    SceneObject& side = world.CreateObject("Side");
    SceneObject& other = world.CreateObject("Other");
    LifecycleRecorder *a, *b, *c, *d, *e, *f;
};

TEST_F(ComponentQueryTest, FindObjectsOfTypeListsComponentsOfActiveObjectsInHierarchyOrder) {
    EXPECT_THAT(FindObjectsOfType<LifecycleRecorder>(), ElementsAre(a, d, e, f)) << "disabled components count";
    EXPECT_THAT(FindObjectsOfType<LifecycleRecorder>(true), ElementsAre(a, b, c, d, e, f));
    EXPECT_THAT(FindObjectsOfType<LoudRecorder>(), ElementsAre(e));
    EXPECT_EQ(FindObjectOfType<LifecycleRecorder>(), a);
    EXPECT_EQ(FindObjectOfType<Echo>(), nullptr);

    Destroy(a);
    // No frame has run since Destroy, so the component still exists; the query passes over it
    // because it is marked for destruction.
    EXPECT_EQ(FindObjectOfType<LifecycleRecorder>(), d) << "a component being destroyed is not found";
    // Moves Root behind Other, so F now comes before the components in Root's subtree.
    root.GetTransform().SetAsLastSibling();
    EXPECT_THAT(FindObjectsOfType<LifecycleRecorder>(), ElementsAre(f, d, e));
}

TEST_F(ComponentQueryTest, GetComponentInChildrenSearchesDepthFirstAndSkipsInactiveObjectsUnlessAsked) {
    EXPECT_EQ(root.GetComponentInChildren<LifecycleRecorder>(), a) << "its own first";
    EXPECT_EQ(root.GetComponentInChildren<LoudRecorder>(), e);
    // The object searched from gets no exception: Mid is inactive, so even its own B is skipped,
    // and C below it too.
    EXPECT_EQ(mid.GetComponentInChildren<LifecycleRecorder>(), nullptr);
    EXPECT_EQ(mid.GetComponentInChildren<LifecycleRecorder>(true), b);
    EXPECT_THAT(root.GetComponentsInChildren<LifecycleRecorder>(), ElementsAre(a, d, e));
    EXPECT_THAT(root.GetComponentsInChildren<LifecycleRecorder>(true), ElementsAre(a, b, c, d, e));
    EXPECT_THAT(side.GetComponents<LifecycleRecorder>(), ElementsAre(d, e));
}

TEST_F(ComponentQueryTest, GetComponentInParentSearchesTheObjectThenItsAncestors) {
    leaf.AddComponent<Echo>();
    EXPECT_EQ(leaf.GetComponentInParent<LifecycleRecorder>(), c);
    // The search goes through Leaf, Mid and Root. E sits on Side, a sibling branch, and is not on
    // that path.
    EXPECT_EQ(leaf.GetComponentInParent<LoudRecorder>(), nullptr);
    // Starting from a component, the search begins with the component's own object, so E finds
    // itself.
    EXPECT_EQ(e->GetComponentInParent<LoudRecorder>(), e);
    EXPECT_EQ(c->GetComponentInParent<Echo>(), leaf.GetComponent<Echo>());
    EXPECT_EQ(side.GetComponentInParent<Echo>(), nullptr);
}

TEST_F(ComponentQueryTest, SendMessageCallsTheMethodOnEveryComponentThatHasIt) {
    Echo& echo = *side.AddComponent<Echo>();
    // Removes the lines that building the tree left in the log, so the journal below holds just
    // what the message causes.
    world.Log().Clear();
    side.SendMessage("Ping");
    EXPECT_THAT(Journal(world.Log()), ElementsAre("D.Ping")) << "disabled components hear it; unregistered types do not";
    EXPECT_EQ(echo.pings, 1);
    EXPECT_THAT(world.Log().Errors(), IsEmpty());
}

TEST_F(ComponentQueryTest, SendMessageWithoutAReceiverLogsOnlyWhenAReceiverIsRequired) {
    root.SendMessage("OnDestroyableDestroy");
    EXPECT_THAT(world.Log().Errors(), ElementsAre("SendMessage OnDestroyableDestroy has no receiver on Root"));
    world.Log().Clear();
    root.SendMessage("OnDestroyableDestroy", SendMessageOptions::DontRequireReceiver);
    // Checks all lines rather than just errors: with this option not even a lesser message may be
    // logged.
    EXPECT_THAT(world.Log().Lines(), IsEmpty());
}

}  // namespace
}  // namespace engine
