/*
 * Checks what Instantiate copies from a tree of objects and what it leaves alone. The fixture
 * builds one source tree whose Linker refers to objects inside and outside it; the tests copy the
 * tree, or a part of it, and compare. References into the tree must lead to the copies and other
 * references stay as they are. Field values are carried over through the type registry, and the
 * copy is in place, with its Awake done, when Instantiate returns.
 */
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/math/MathAssertions.h"
#include "tests/engine/scene/LifecycleRecorder.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

/// Refers to objects of its own tree and outside it in every reference form a field can take.
class Linker : public Component {
public:
    Ref<SceneObject> Object;
    Ref<Transform> Point;
    Ref<LifecycleRecorder> Peer;
    std::vector<Ref<SceneObject>> List;
    Ref<SceneObject> Outside;
    int Count = 0;

    int unregistered = 0;  // run-time state: a clone starts from the default
    // These two are noted during Awake, because looking at the copy afterwards couldn't tell
    // whether it was placed before or after Awake ran.
    Vector3 positionAtAwake;
    Transform* parentAtAwake = nullptr;

    void Awake() override {
        positionAtAwake = GetTransform().Position();
        parentAtAwake = GetTransform().Parent();
    }
};

class InstantiateTest : public ::testing::Test {
protected:
    InstantiateTest() {
        LifecycleRecorder::Register(world.Types());
        // A clone gets the values of the fields named here. The field left out stays at its
        // default, so the clone has 0 where the source has 42.
        world.Types()
            .Component<Linker>("Linker")
            .Field("Object", &Linker::Object)
            .Field("Point", &Linker::Point)
            .Field("Peer", &Linker::Peer)
            .Field("List", &Linker::List)
            .Field("Outside", &Linker::Outside)
            .Field("Count", &Linker::Count);

        // Root (Linker) ── Child (LifecycleRecorder "Child") ── Grand; and an object outside.
        root.GetTransform().SetPosition({1, 2, 3});
        child.GetTransform().SetParent(&root.GetTransform());
        // Root is at (1, 2, 3), so this local offset puts Child at (1, 3, 3) in the world, the
        // position the tests expect of its copies.
        child.GetTransform().SetLocalPosition({0, 1, 0});
        grand.GetTransform().SetParent(&child.GetTransform());
        recorder = child.AddComponent<LifecycleRecorder>("Child");
        linker = root.AddComponent<Linker>();
        linker->Object = &child;
        linker->Point = &grand.GetTransform();
        linker->Peer = recorder;
        // Mixes the root itself, a deeper object and one outside the tree, so each element of the
        // list has to be redirected or kept on its own.
        linker->List = {&root, &grand, &outside};
        linker->Outside = &outside;
        linker->Count = 7;
        linker->unregistered = 42;
    }

    TestWorld world{TestWorldOptions{.registerGame = false}};
    SceneObject& root = world.CreateObject("Root");
    SceneObject& child = world.CreateObject("Child");
    SceneObject& grand = world.CreateObject("Grand");
    SceneObject& outside = world.CreateObject("Outside");
    LifecycleRecorder* recorder = nullptr;
    Linker* linker = nullptr;
};

TEST_F(InstantiateTest, ReferencesIntoTheCopiedTreePointAtTheCopyAndOthersStay) {
    SceneObject& copy = Instantiate(root);
    ASSERT_NE(&copy, &root);
    EXPECT_EQ(copy.Name(), "Root(Clone)");
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
    SceneObject& copyChild = copy.GetTransform().GetChild(0)->GetSceneObject();
    // Only the top object of a copy gets the "(Clone)" suffix; objects below it keep their names.
    EXPECT_EQ(copyChild.Name(), "Child");
    ASSERT_EQ(copyChild.GetTransform().ChildCount(), 1);
    SceneObject& copyGrand = copyChild.GetTransform().GetChild(0)->GetSceneObject();

    Linker& clone = *copy.GetComponent<Linker>();
    EXPECT_EQ(clone.Object.Get(), &copyChild);
    EXPECT_EQ(clone.Point.Get(), &copyGrand.GetTransform());
    // A reference to a component leads to the matching component on the copied object, not just to
    // an object.
    EXPECT_EQ(clone.Peer.Get(), copyChild.GetComponent<LifecycleRecorder>());
    ASSERT_EQ(clone.List.size(), 3u);
    EXPECT_EQ(clone.List[0].Get(), &copy);
    EXPECT_EQ(clone.List[1].Get(), &copyGrand);
    EXPECT_EQ(clone.List[2].Get(), &outside);
    EXPECT_EQ(clone.Outside.Get(), &outside);
    EXPECT_EQ(clone.Count, 7);
    // The source holds 42 here, so 0 shows that the value was not copied along.
    EXPECT_EQ(clone.unregistered, 0);
    EXPECT_EQ(copyChild.GetComponent<LifecycleRecorder>()->Label, "Child");

    EXPECT_EQ(linker->Object.Get(), &child) << "the original is untouched";
    EXPECT_TRUE(testing::Near(copy.GetTransform().Position(), {1, 2, 3}));
    EXPECT_TRUE(testing::Near(copyChild.GetTransform().Position(), {1, 3, 3}));
}

TEST_F(InstantiateTest, TheCopyIsPlacedBeforeItsAwakeRuns) {
    Transform& holder = world.CreateObject("Holder").GetTransform();
    // Moves the holder off the origin so that world and local positions differ and a mix-up of the
    // two would show.
    holder.SetPosition({10, 0, 0});
    world.Log().Clear();

    // Position and rotation are given in world space even with a parent: x = 5 under a holder at
    // 10 makes a local x of -5. Turning 90 degrees about Y takes forward from (0, 0, 1) to (1, 0,
    // 0).
    SceneObject& copy = Instantiate(root, Vector3(5, 0, 5), Quaternion::Euler(0, 90, 0), &holder);
    Linker& clone = *copy.GetComponent<Linker>();
    EXPECT_TRUE(testing::Near(clone.positionAtAwake, {5, 0, 5}));
    EXPECT_EQ(clone.parentAtAwake, &holder);
    EXPECT_TRUE(testing::Near(copy.GetTransform().LocalPosition(), {-5, 0, 5}));
    EXPECT_TRUE(testing::Near(copy.GetTransform().Forward(), {1, 0, 0}));
    EXPECT_THAT(Journal(world.Log()), ElementsAre("Child.Awake", "Child.OnEnable")) << "created before Instantiate returns";
}

TEST_F(InstantiateTest, TheCopyKeepsSwitchesAndInstantiatingAComponentGivesItsCounterpart) {
    recorder->SetEnabled(false);
    grand.SetActive(false);
    // Given a component, Instantiate copies the object it sits on with everything below it, but
    // not the parent Root, and returns the copied component.
    LifecycleRecorder& copy = Instantiate(*recorder);
    EXPECT_NE(&copy, recorder);
    EXPECT_FALSE(copy.Enabled());
    EXPECT_EQ(copy.GetSceneObject().Name(), "Child(Clone)");
    EXPECT_EQ(copy.GetTransform().Parent(), nullptr) << "a copy without a parent goes to the scene's root";
    // The source's local position is (0, 1, 0), but the copy has lost its parent and keeps the
    // world position instead.
    EXPECT_TRUE(testing::Near(copy.GetTransform().Position(), {1, 3, 3}));
    // Grand's own switch is copied, so its copy is off although the object above it is on.
    EXPECT_FALSE(copy.GetTransform().GetChild(0)->GetSceneObject().ActiveSelf());
}

}  // namespace
}  // namespace engine
