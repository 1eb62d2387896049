/*
 * Checks calls scheduled on a component to run after a delay. Each test queues callbacks that
 * append a name to a shared list, advances the world's simulated time and compares the list. Its
 * order shows when calls ran, and its absences show which were dropped.
 */
#include "game/core/ComponentExtensions.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Adds no behaviour; it is just something to schedule calls on.
class Owner : public engine::Component {};

class DelayedCallTest : public ::testing::Test {
protected:
    DelayedCallTest() : object(world.CreateObject("Owner")), owner(*object.AddComponent<Owner>()) {}

    void InvokeRecording(const std::string& name, float delay) {
        ComponentExtensions::Invoke(owner, [this, name] { calls.push_back(name); }, delay);
    }

    // Must stay declared before object and owner, which are initialised from it in declaration
    // order.
    testing_support::TestWorld world;
    engine::SceneObject& object;
    Owner& owner;
    std::vector<std::string> calls;
};

TEST_F(DelayedCallTest, CallsOnceAfterTheDelay) {
    InvokeRecording("done", 0.5f);
    world.RunSeconds(0.45);
    EXPECT_TRUE(calls.empty());
    world.RunSeconds(0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    world.RunSeconds(1.0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DelayedCallTest, PendingCallsAreIndependent) {
    InvokeRecording("late", 0.4f);
    InvokeRecording("early", 0.2f);
    InvokeRecording("again", 0.2f);
    world.RunSeconds(0.3);
    // Equal delays run in the order they were queued; "late" is due at 0.4, after this point.
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "again"}));
    world.RunSeconds(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "again", "late"}));
}

TEST_F(DelayedCallTest, DeactivatingTheObjectDropsTheCallForGood) {
    InvokeRecording("dropped", 0.3f);
    world.RunSeconds(0.1);
    object.SetActive(false);
    // No frame runs in between, so deactivating itself cancels the call and reactivating does not
    // restore it.
    object.SetActive(true);
    world.RunSeconds(1.0);
    EXPECT_TRUE(calls.empty());

    // Deactivating a parent counts too.
    engine::SceneObject& parent = world.CreateObject("Parent");
    object.GetTransform().SetParent(&parent.GetTransform());
    InvokeRecording("dropped with the parent", 0.3f);
    parent.SetActive(false);
    parent.SetActive(true);
    world.RunSeconds(1.0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DelayedCallTest, DisablingOnlyTheComponentKeepsTheCall) {
    InvokeRecording("on time", 0.3f);
    // Unlike deactivating the object, this leaves the call pending.
    owner.SetEnabled(false);
    world.RunSeconds(0.35);
    EXPECT_EQ(calls, std::vector<std::string>{"on time"});
}

TEST_F(DelayedCallTest, DestroyingTheObjectDropsTheCall) {
    InvokeRecording("dropped", 0.3f);
    engine::Destroy(&object);
    world.RunSeconds(1.0);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace game
