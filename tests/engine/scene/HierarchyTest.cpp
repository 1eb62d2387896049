/*
 * Checks that an object's place in the transform tree decides whether it is active, where it comes
 * in order and which scene it belongs to. The objects carry recorders labelled with their names,
 * so the journal shows which callbacks ran and in what order; TakeJournal empties it between steps
 * to keep one step's lines out of the next. The tests on order and scenes compare lists of names
 * instead.
 */
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/scene/LifecycleRecorder.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

class HierarchyTest : public ::testing::Test {
protected:
    HierarchyTest() { LifecycleRecorder::Register(world.Types()); }

    SceneObject& Object(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object = world.CreateObject(name);
        // The object takes its place in the tree before the recorder is added, so the recorder
        // starts out under its final parent.
        if (parent) object.GetTransform().SetParent(&parent->GetTransform());
        object.AddComponent<LifecycleRecorder>(name);
        return object;
    }
    std::vector<std::string> TakeJournal() {
        auto lines = Journal(world.Log());
        // Empties the whole log, not just the journal lines, so a test that wants to look at
        // errors has to do so before calling this.
        world.Log().Clear();
        return lines;
    }
    static std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
        std::vector<std::string> names;
        for (const SceneObject* object : objects) names.push_back(object->Name());
        return names;
    }
    static std::vector<std::string> ChildNames(const SceneObject& object) {
        std::vector<std::string> names;
        for (const Transform* child : object.GetTransform().Children()) names.push_back(child->GetSceneObject().Name());
        return names;
    }

    TestWorld world{TestWorldOptions{.registerGame = false}};
};

TEST_F(HierarchyTest, DeactivatingAParentSwitchesOffItsSubtreeAndReactivatingSwitchesItBackOn) {
    SceneObject& parent = Object("P");
    SceneObject& child = Object("C", &parent);
    SceneObject& grandchild = Object("G", &child);
    SceneObject& off = Object("Off", &parent);
    off.SetActive(false);
    // Gets the callbacks of the first frame out of the way; the journal is then emptied so that
    // the steps below start from nothing.
    world.Frame();
    TakeJournal();

    parent.SetActive(false);
    // The parent's switch leaves the child's own switch alone. ActiveInHierarchy needs the object
    // and all its ancestors switched on.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    // Parents are told before their children. Off is missing because it was inactive already and
    // nothing changed for it.
    EXPECT_THAT(TakeJournal(), ElementsAre("P.OnDisable", "C.OnDisable", "G.OnDisable"));
    world.Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre()) << "no updates while inactive";

    parent.SetActive(true);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    EXPECT_FALSE(off.ActiveInHierarchy()) << "a child switched off itself stays off";
    EXPECT_THAT(TakeJournal(), ElementsAre("P.OnEnable", "C.OnEnable", "G.OnEnable"));
    world.Frame();
    // All updates in the tree finish before the first LateUpdate, so a LateUpdate can rely on
    // every object here having been updated.
    EXPECT_THAT(TakeJournal(), ElementsAre("P.Update", "C.Update", "G.Update", "P.LateUpdate", "C.LateUpdate", "G.LateUpdate"));
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentSwitchesTheObjectOff) {
    SceneObject& inactive = Object("Inactive");
    inactive.SetActive(false);
    SceneObject& mover = Object("M");
    TakeJournal();

    mover.GetTransform().SetParent(&inactive.GetTransform());
    EXPECT_FALSE(mover.ActiveInHierarchy());
    // Without a parent only the object's own switch counts, and that was never turned off, so it
    // becomes active again at once.
    mover.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(mover.ActiveInHierarchy());
    EXPECT_THAT(TakeJournal(), ElementsAre("M.OnDisable", "M.OnEnable"));
}

TEST_F(HierarchyTest, SiblingOrderOfChildrenAndOfTheScenesRootObjects) {
    SceneObject& a = Object("A");
    SceneObject& b = Object("B");
    SceneObject& c = Object("C");
    EXPECT_THAT(Names(world.ActiveScene().RootObjects()), ElementsAre("A", "B", "C"));
    EXPECT_EQ(c.GetTransform().GetSiblingIndex(), 2);

    // C is taken out and put in at 0, which moves A and B up by one: A, B, C becomes C, A, B.
    c.GetTransform().SetSiblingIndex(0);
    EXPECT_THAT(Names(world.ActiveScene().RootObjects()), ElementsAre("C", "A", "B"));
    a.GetTransform().SetAsLastSibling();
    EXPECT_THAT(Names(world.ActiveScene().RootObjects()), ElementsAre("C", "B", "A"));
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 2);

    SceneObject& x = Object("X", &b);
    SceneObject& y = Object("Y", &b);
    Object("Z", &b);
    y.GetTransform().SetAsFirstSibling();
    // The children were Y, X, Z after the line above; moving X to the end gives Y, Z, X and index
    // 2.
    x.GetTransform().SetSiblingIndex(99);  // clamped to the end
    EXPECT_THAT(ChildNames(b), ElementsAre("Y", "Z", "X"));
    EXPECT_EQ(x.GetTransform().GetSiblingIndex(), 2);
    // The list goes depth first: B's children stand between B and the next root, A.
    EXPECT_THAT(Names(world.ActiveScene().AllObjects()), ElementsAre("C", "B", "Y", "Z", "X", "A"));

    x.GetTransform().SetParent(nullptr);
    EXPECT_THAT(Names(world.ActiveScene().RootObjects()), ElementsAre("C", "B", "A", "X")) << "a new root goes last";
}

TEST_F(HierarchyTest, ParentingUnderAnObjectOfAnotherSceneMovesTheObjectThere) {
    SceneObject& keeper = Object("Keeper");
    world.Engine().Scenes().DontDestroyOnLoad(keeper);
    // Has to be read after DontDestroyOnLoad, which moves the object out of the active scene.
    Scene& persistent = *keeper.GetScene();
    ASSERT_NE(&persistent, &world.ActiveScene());
    SceneObject& mover = Object("Mover");

    mover.GetTransform().SetParent(&keeper.GetTransform());
    EXPECT_EQ(mover.GetScene(), &persistent);
    // Mover changes scene with its new parent but is a child there, so it is listed among all
    // objects and not among the roots.
    EXPECT_THAT(Names(persistent.RootObjects()), ElementsAre("Keeper"));
    EXPECT_THAT(Names(persistent.AllObjects()), ElementsAre("Keeper", "Mover"));
    EXPECT_THAT(Names(world.ActiveScene().AllObjects()), ElementsAre());

    // The plain reference can't be used once the object is gone, whereas a Ref can be asked
    // whether its object still exists. Destroying Keeper takes Mover with it, though Destroy is
    // never called on Mover.
    Ref<SceneObject> moverRef(&mover);
    Destroy(&keeper);
    world.Frame();
    EXPECT_FALSE(moverRef);
    EXPECT_EQ(persistent.ObjectCount(), 0);
    EXPECT_TRUE(persistent.Roots().empty());
}

TEST_F(HierarchyTest, FindWalksAPathOfChildNames) {
    SceneObject& root = Object("Root");
    Object("Arm", &root);  // the first "Arm" has no "Hand": Find must try the next one
    SceneObject& arm = Object("Arm", &root);
    SceneObject& hand = Object("Hand", &arm);
    Transform& transform = root.GetTransform();

    EXPECT_EQ(transform.Find("Arm/Hand"), &hand.GetTransform());
    EXPECT_EQ(transform.Find("Arm/Foot"), nullptr);
    EXPECT_EQ(transform.Find("Leg"), nullptr);
    // The scene's Find looks for a name at any depth, here two levels below a root, while the
    // transform's Find follows a path starting at its own children.
    EXPECT_EQ(world.ActiveScene().Find("Hand"), &hand);
}

}  // namespace
}  // namespace engine
