/*
 * Checks how instances of a prefab are pooled. The template, a component on the "Ghost" prefab,
 * hands out clones. On the first request a pool object appears in the active scene; returned
 * clones wait there inactive until they are asked for again. The fixture registers the component
 * types, loads a scene and fetches the template, after which the tests take and return instances
 * and look at the hierarchy, the pool links and the instance counts. Pools go away with their
 * scene while the template stays, so the link between them has to be rebuilt.
 */
#include "game/core/ObjectPool.h"
#include "game/core/PooledObject.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Counts the hook, so tests see when (and how often) an instance went back into its pool.
class ReturnCounter : public PooledObject {
public:
    int returns = 0;
    void OnReturnToPool() override { ++returns; }
};

// A sibling of ReturnCounter that the template is not, used to provoke the failed cast in the last
// test.
class OtherPooled : public PooledObject {};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() : world(testing_support::TestWorldOptions{.assets = SIEGEBALL_TEST_FIXTURES "/pool"}) {
        // Both types must be registered before the prefab is fetched, because the Ghost prefab
        // carries a ReturnCounter and GetComponent looks for that type.
        world.Types().Component<ReturnCounter>("ReturnCounter").Base<PooledObject>();
        world.Types().Component<OtherPooled>("OtherPooled").Base<PooledObject>();
        world.UseBuildList();
        world.Engine().Scenes().LoadSceneNow(0);
        // This points into the prefab asset, not into the scene, which is why it remains valid
        // when another scene is loaded.
        ghost = world.Engine().Assets().GetPrefab("Ghost").GetComponent<ReturnCounter>();
    }

    ReturnCounter* Take() { return ghost->GetPooledInstance<ReturnCounter>(); }
    static bool IsActive(const PooledObject* instance) { return instance->GetSceneObject().ActiveSelf(); }

    testing_support::TestWorld world;
    ReturnCounter* ghost = nullptr;  // the template
};

TEST_F(ObjectPoolTest, FirstRequestCreatesTheTemplatesPoolAndANewInstanceUnderIt) {
    ReturnCounter* instance = Take();

    SceneObject* poolObject = world.ActiveScene().Find("Ghost Pool");
    ASSERT_NE(poolObject, nullptr);
    EXPECT_EQ(poolObject->GetTransform().Parent(), nullptr);
    ObjectPool* pool = poolObject->GetComponent<ObjectPool>();
    EXPECT_EQ(ghost->Pool(), pool);
    EXPECT_EQ(instance->Pool(), pool);
    EXPECT_EQ(ObjectPool::GetPool(*ghost), pool);

    EXPECT_EQ(instance->GetSceneObject().Name(), "Ghost(Clone)");
    EXPECT_EQ(instance->GetTransform().Parent(), &poolObject->GetTransform());
    EXPECT_EQ(poolObject->GetTransform().ChildCount(), 1);  // no spares were made
    EXPECT_TRUE(IsActive(instance));
    EXPECT_EQ(instance->GetTransform().LocalPosition(), Vector3(1, 2, 3));

    // New instances keep the template's local placement under the pool, wherever the pool is.
    poolObject->GetTransform().SetPosition({0, 0, 50});
    poolObject->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    ReturnCounter* second = Take();
    EXPECT_EQ(second->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    // The template's local scale of 2 is kept although the pool is scaled to 0.5, so the clone's
    // size in the world becomes 1. Keeping world placement instead would give a local scale of 4.
    EXPECT_EQ(second->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(second->GetTransform().LocalRotation(), engine::Quaternion::Euler(0, 90, 0));
}

TEST_F(ObjectPoolTest, ReturnedInstanceIsHandedOutAgainWhereItWasLeft) {
    ReturnCounter* instance = Take();
    Ref<ReturnCounter> first(instance);
    SceneObject* poolObject = world.ActiveScene().Find("Ghost Pool");
    // Moving the pool and detaching the instance make world and local positions differ. Back under
    // the pool, the world position (10, 0, 0) corresponds to the local position (10, 0, -50).
    poolObject->GetTransform().SetPosition({0, 0, 50});
    instance->GetTransform().SetParent(nullptr);
    instance->GetTransform().SetPosition({10, 0, 0});

    instance->ReturnToPool();
    EXPECT_FALSE(IsActive(instance));
    EXPECT_EQ(instance->returns, 1);
    EXPECT_EQ(instance->GetTransform().Parent(), &poolObject->GetTransform());
    EXPECT_EQ(instance->GetTransform().Position(), Vector3(10, 0, 0));  // world placement kept

    ReturnCounter* again = Take();
    EXPECT_EQ(again, first.Get());
    EXPECT_TRUE(IsActive(again));
    EXPECT_EQ(again->returns, 1);
    // Reuse does not reset the placement to the template's (1, 2, 3). A caller that needs a
    // certain position has to set it after taking the instance.
    EXPECT_EQ(again->GetTransform().Position(), Vector3(10, 0, 0));
    EXPECT_EQ(poolObject->GetTransform().ChildCount(), 1);
}

TEST_F(ObjectPoolTest, SparesGoOutLastReturnedFirst) {
    ReturnCounter* a = Take();
    ReturnCounter* b = Take();
    ASSERT_NE(a, b);
    a->ReturnToPool();
    b->ReturnToPool();

    EXPECT_EQ(Take(), b);
    EXPECT_EQ(Take(), a);
    EXPECT_NE(Take(), b);  // none left: a third one is made
}

TEST_F(ObjectPoolTest, ASecondReturnOfTheSameInstanceIsIgnored) {
    ReturnCounter* a = Take();
    a->ReturnToPool();
    // The instance is already a spare, so this call neither runs the hook nor stores it a second
    // time. A double entry would make both requests below return the same object.
    a->ReturnToPool();
    EXPECT_EQ(a->returns, 1);

    ReturnCounter* first = Take();
    ReturnCounter* second = Take();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a) << "one instance handed to two callers";
    first->ReturnToPool();  // back in use, it can be returned again
    EXPECT_EQ(a->returns, 2);
    EXPECT_EQ(Take(), a);
}

TEST_F(ObjectPoolTest, PreloadLeavesInactiveSparesThatTheNextRequestsUse) {
    ghost->PreloadObjects(3);
    SceneObject* poolObject = world.ActiveScene().Find("Ghost Pool");
    ASSERT_NE(poolObject, nullptr);
    const engine::Transform& pool = poolObject->GetTransform();
    ASSERT_EQ(pool.ChildCount(), 3);
    for (engine::Transform* spare : pool.Children()) {
        EXPECT_FALSE(spare->GetSceneObject().ActiveSelf());
        // Spares know their pool from the start, before anyone has taken them.
        EXPECT_EQ(spare->GetSceneObject().GetComponent<ReturnCounter>()->Pool(), ghost->Pool());
        EXPECT_EQ(spare->LocalPosition(), Vector3(1, 2, 3));
    }

    // Counting the objects of the whole scene reveals a clone made anywhere, not only one under
    // the pool.
    const int objectsBefore = world.ActiveScene().ObjectCount();
    for (int i = 0; i < 3; ++i) {
        ReturnCounter* instance = Take();
        EXPECT_TRUE(IsActive(instance));
        EXPECT_EQ(instance->returns, 0);  // a preloaded spare was never returned
    }
    EXPECT_EQ(world.ActiveScene().ObjectCount(), objectsBefore);
    EXPECT_EQ(pool.ChildCount(), 3);
}

// Reserve counts every instance made, out and spare: it tops the pool up to the total, never
// past it, and the pool then serves that many at once without making another.
TEST_F(ObjectPoolTest, ReserveMakesInstancesUpToATotalThatIsThenServedWithoutMakingMore) {
    // This instance is out but counts towards the total, so reserving 3 makes just two more.
    ReturnCounter* out = Take();
    ghost->ReservePool(3);
    ObjectPool& pool = *ghost->Pool();
    EXPECT_EQ(pool.InstanceCount(), 3);
    ghost->ReservePool(2);
    EXPECT_EQ(pool.InstanceCount(), 3) << "a smaller total makes nothing";

    const int objectsBefore = world.ActiveScene().ObjectCount();
    std::vector<ReturnCounter*> taken{out, Take(), Take()};
    EXPECT_EQ(world.ActiveScene().ObjectCount(), objectsBefore);
    EXPECT_EQ(pool.InstanceCount(), 3);
    // With all three back, the next Take reuses a spare and the count stays at 3. Reserving 5 then
    // adds two.
    for (ReturnCounter* instance : taken) instance->ReturnToPool();
    Take();
    EXPECT_EQ(pool.InstanceCount(), 3);
    ghost->ReservePool(5);
    EXPECT_EQ(pool.InstanceCount(), 5);
}

TEST_F(ObjectPoolTest, EachSceneBuildsItsPoolsAfresh) {
    Ref<ReturnCounter> instance(Take());
    Ref<ObjectPool> firstPool(ghost->Pool());

    // The switch takes effect during the frame that follows, unlike LoadSceneNow in the fixture.
    world.Engine().Scenes().LoadScene(1);
    world.Frame();
    ASSERT_EQ(world.ActiveScene().Name(), "PoolSecond");
    // Both references turn false because their objects went down with the old scene. The template
    // lives on, so its pool link must read null, or the next Take would use a destroyed pool.
    EXPECT_FALSE(firstPool);
    EXPECT_FALSE(instance);
    EXPECT_EQ(ghost->Pool(), nullptr);

    ReturnCounter* fresh = Take();
    SceneObject* poolObject = world.ActiveScene().Find("Ghost Pool");
    ASSERT_NE(poolObject, nullptr);
    EXPECT_EQ(ghost->Pool(), poolObject->GetComponent<ObjectPool>());
    EXPECT_EQ(fresh->GetTransform().Parent(), &poolObject->GetTransform());
}

TEST_F(ObjectPoolTest, DisabledPoolLeavesTheRegistry) {
    Take();
    ObjectPool* first = ghost->Pool();
    // Disabling unregisters the pool without destroying it. Two objects named "Ghost Pool" then
    // exist, so the test compares pointers instead of finding the pool by name.
    first->SetEnabled(false);

    ObjectPool* second = ObjectPool::GetPool(*ghost);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetSceneObject().Name(), "Ghost Pool");
    EXPECT_EQ(ObjectPool::GetPool(*ghost), second);
}

TEST_F(ObjectPoolTest, InstanceReturnedAfterItsPoolIsGoneIsRemoved) {
    ReturnCounter* instance = Take();
    Ref<ReturnCounter> alive(instance);
    instance->GetTransform().SetParent(nullptr);  // outlives the pool's object
    // The destruction happens at once, so the instance's pool link is already null on the next
    // line.
    engine::DestroyImmediate(world.ActiveScene().Find("Ghost Pool"));
    ASSERT_EQ(instance->Pool(), nullptr);

    instance->ReturnToPool();
    // With no pool to go back to, the hook does not run and the object is only marked for
    // destruction. It stays readable until the frame below removes it.
    EXPECT_EQ(instance->returns, 0);
    EXPECT_TRUE(instance->GetSceneObject().IsDestroyPending());
    world.Frame();
    EXPECT_FALSE(alive);
}

TEST_F(ObjectPoolTest, AskingForAnotherClassThanTheTemplatesFails) {
    // The template is a ReturnCounter, so a request for an unrelated pooled class raises
    // std::bad_cast instead of returning null.
    EXPECT_THROW(ghost->GetPooledInstance<OtherPooled>(), std::bad_cast);
    EXPECT_NE(ghost->GetPooledInstance<PooledObject>(), nullptr);  // a base class is fine
}

}  // namespace
}  // namespace game
