/*
 * Checks the helpers that list and destroy a transform's direct children, on a small tree with one
 * inactive branch and two grandchildren. Listing is tested for order and for its inactive switch.
 * The two ways of destroying are told apart by when the child count drops: after the frame ends,
 * or before the call returns.
 */
#include "game/core/TransformEx.h"
#include "game/core/TransformExtensions.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;

class TransformHelpersTest : public ::testing::Test {
protected:
    // Path: A (with A1 below it), B (inactive, with B1), C.
    TransformHelpersTest() : path(world.CreateObject("Path")) {
        a = &Child(path, "A");
        Child(*a, "A1");
        b = &Child(path, "B");
        Child(*b, "B1");
        // Only B itself is switched off, which is enough to test the filter; its child B1 must
        // stay out of the lists either way, being a grandchild.
        b->SetActive(false);
        c = &Child(path, "C");
    }

    SceneObject& Child(SceneObject& parent, const std::string& name) {
        SceneObject& child = world.CreateObject(name);
        child.GetTransform().SetParent(&parent.GetTransform());
        return child;
    }

    static std::vector<std::string> Names(const std::vector<Transform*>& transforms) {
        std::vector<std::string> names;
        for (const Transform* transform : transforms) names.push_back(transform->GetSceneObject().Name());
        return names;
    }

    // The world has to be declared before `path`: members are built in declaration order, and
    // `path` is bound to an object the world creates.
    testing_support::TestWorld world;
    SceneObject& path;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    SceneObject* c = nullptr;
};

TEST_F(TransformHelpersTest, FirstChildrenAreTheDirectOnesInSiblingOrder) {
    using Names_ = std::vector<std::string>;
    EXPECT_EQ(Names(TransformExtensions::GetFirstChildren(path.GetTransform(), false)), (Names_{"A", "C"}));
    EXPECT_EQ(Names(TransformExtensions::GetFirstChildren(path.GetTransform(), true)), (Names_{"A", "B", "C"}));

    c->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(Names(TransformExtensions::GetFirstChildren(path.GetTransform(), false)), (Names_{"C", "A"}));

    // A and C are still switched on themselves, but an inactive parent makes them inactive in the
    // hierarchy, and that is what the filter goes by.
    path.SetActive(false);
    EXPECT_TRUE(TransformExtensions::GetFirstChildren(path.GetTransform(), false).empty());
    EXPECT_EQ(Names(TransformExtensions::GetFirstChildren(path.GetTransform(), true)), (Names_{"C", "A", "B"}));
}

TEST_F(TransformHelpersTest, DestroyAllChildrenWaitsForTheEndOfTheFrame) {
    // A Ref turns false once its object is gone, so it can be tested after the frame, when the
    // plain pointer `b` must no longer be followed.
    Ref<SceneObject> inactive(b);
    Transform& returned = TransformEx::DestroyAllChildren(path.GetTransform());
    EXPECT_EQ(&returned, &path.GetTransform());
    // Until the frame ends the children are still attached and merely marked, so a loop that waits
    // for the count to fall within the same frame would not end.
    EXPECT_EQ(path.GetTransform().ChildCount(), 3);
    EXPECT_TRUE(a->IsDestroyPending());

    world.Frame();
    EXPECT_EQ(path.GetTransform().ChildCount(), 0);
    EXPECT_FALSE(inactive);
    EXPECT_EQ(world.ActiveScene().ObjectCount(), 1);  // grandchildren went with their parents
}

TEST_F(TransformHelpersTest, DestroyImmediateAllChildrenRemovesThemAtOnce) {
    Transform& returned = TransformEx::DestroyImmediateAllChildren(path.GetTransform());
    EXPECT_EQ(&returned, &path.GetTransform());
    // No frame runs between the call and this check. Of the six objects in the tree just Path is
    // left.
    EXPECT_EQ(path.GetTransform().ChildCount(), 0);
    EXPECT_EQ(world.ActiveScene().ObjectCount(), 1);
}

}  // namespace
}  // namespace game
