/*
 * Drives an Animator on a small door scene frame by frame and checks the state it is in, the pose
 * it writes and the messages it logs. The fixture loads the scene and keeps pointers to the door,
 * its animator and two children; tests then set parameters or call Play, step the world and read
 * the result back. Expected poses are worked out from the step of 1/60 s, so the number of frames
 * between a request and a check matters. A trigger or bool changes the state during a frame, while
 * Play changes it at once and the pose a frame later.
 */
#include "engine/anim/AnimatedFloatTarget.h"
#include "engine/anim/Animator.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using engine::testing::Near;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

// Records the animated floats its object is handed.
class AlphaProbe : public Component, public AnimatedFloatTarget {
public:
    // Keeps the last call only; the count tells whether there was one at all.
    void SetAnimatedFloat(std::string_view property, float value) override {
        lastProperty = property;
        lastValue = value;
        ++calls;
    }
    std::string lastProperty;
    // Starts outside the values the door's Alpha takes here (0 to 1), so a value never delivered
    // can't pass for a real one.
    float lastValue = -1;
    int calls = 0;
};

// The door of fixtures/animations/Door.controller.json: frames are 1/60 s.
class AnimatorTest : public ::testing::Test {
protected:
    // The build list has to be in place before scene 0 is asked for, and the scene has to be
    // loaded before its objects are looked up. The pointers belong to the scene and are good only
    // while it stays loaded.
    AnimatorTest() : world(TestWorldOptions{.assets = SIEGEBALL_TEST_FIXTURES "/../engine/anim/fixtures", .registerGame = false}) {
        world.UseBuildList();
        world.Engine().Scenes().LoadSceneNow(0);
        door = world.ActiveScene().Find("Door");
        animator = door->GetComponent<Animator>();
        panel = door->GetTransform().Find("Panel");
        light = &door->GetTransform().Find("Panel/Light")->GetSceneObject();
    }

    // Enters "Opening" on this frame; its clip then runs 1 s.
    void Open() {
        // The frame that takes the transition leaves the clip at time 0, so a test that then runs
        // 15 frames is at exactly 15/60 = 0.25 s.
        animator->SetTrigger("Open");
        world.Frame();
        ASSERT_EQ(animator->CurrentStateName(), "Opening");
    }
    float DoorTurn() const { return door->GetTransform().LocalEulerAngles().y; }

    TestWorld world;
    SceneObject* door = nullptr;
    Animator* animator = nullptr;
    Transform* panel = nullptr;
    SceneObject* light = nullptr;
};

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndIsConsumed) {
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    animator->SetTrigger("Open");
    EXPECT_TRUE(animator->GetTrigger("Open"));

    world.Frame();
    EXPECT_EQ(animator->CurrentStateName(), "Opening");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0);
    EXPECT_FALSE(animator->GetTrigger("Open"));

    // 1.1 s is 66 frames: 60 for the clip of 1 s and a few more for the exit transition to be
    // taken.
    world.RunSeconds(1.1);  // the exit time of Opening leads on to Opened
    EXPECT_EQ(animator->CurrentStateName(), "Opened");
    animator->Play("Closed");
    world.Frame(10);
    EXPECT_EQ(animator->CurrentStateName(), "Closed") << "the consumed trigger must not open the door again";
}

TEST_F(AnimatorTest, ATriggerWaitsWhileABoolConditionFailsAndBoolsDriveTransitions) {
    animator->SetBool("Locked", true);
    animator->SetTrigger("Open");
    // The transition needs both the trigger and an unlocked door. A trigger is used up when its
    // transition is taken, not when it is looked at, so it survives these frames.
    world.Frame(5);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    EXPECT_TRUE(animator->GetTrigger("Open"));

    animator->SetBool("Locked", false);
    world.Frame();
    EXPECT_EQ(animator->CurrentStateName(), "Opening");

    world.RunSeconds(1.1);
    animator->SetBool("Locked", true);
    EXPECT_TRUE(animator->GetBool("Locked"));
    world.Frame();
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
}

TEST_F(AnimatorTest, AnyStateTransitionsInterruptButDoNotReenterTheirOwnState) {
    Open();
    world.Frame(15);
    animator->SetTrigger("Hit");
    world.Frame();
    EXPECT_EQ(animator->CurrentStateName(), "Hit");

    // Each frame adds 2/60 s of clip time, so seven frames reach 0.233 s; the tolerance of 0.01
    // covers the rounding of the scale to 1.93.
    world.Frame(7);  // the shake clip runs at speed 2: 0.25 s of clip time, its peak
    EXPECT_TRUE(Near(door->GetTransform().LocalScale(), Vector3(1.93f, 1.93f, 1.93f), 0.01f));

    // The door is still in Hit, so this trigger has to wait for the state to change.
    animator->SetTrigger("Hit");
    world.Frame();
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
    EXPECT_TRUE(animator->GetTrigger("Hit")) << "an any-state transition into the current state needs canTransitionToSelf";

    // The shake ends (back to Closed), then the waiting trigger shakes the door once more.
    world.RunSeconds(0.25);
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
    EXPECT_FALSE(animator->GetTrigger("Hit"));
    world.RunSeconds(0.3);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    animator->Play("Opening", 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Opening");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    EXPECT_TRUE(Near(panel->LocalPosition(), Vector3::Zero())) << "the pose follows on the next frame";

    world.Frame();
    // Half of the 1 s clip plus one frame is 0.5167 s, and the panel rises 2 units in that second:
    // 2 * 0.5167 = 1.033.
    EXPECT_TRUE(Near(panel->LocalPosition(), Vector3(0, 2 * (0.5f + 1 / 60.0f), 0), 1e-4f));
    EXPECT_TRUE(light->ActiveSelf());

    // An unknown name is logged and the current state goes on playing.
    animator->Play("Nowhere");
    EXPECT_TRUE(world.Log().Contains("Animator on 'Door': Play(\"Nowhere\"): the controller has no state of that name"));
    EXPECT_EQ(animator->CurrentStateName(), "Opening");
}

TEST_F(AnimatorTest, ClipKeysAreInterpolatedOnTheObjectAndOnChildren) {
    // Added to the door itself, the object that carries the animator, which is where the float is
    // delivered.
    AlphaProbe* probe = door->AddComponent<AlphaProbe>();
    Open();
    EXPECT_TRUE(Near(panel->LocalPosition(), Vector3::Zero()));

    world.Frame(15);  // 0.25 s into the clip
    // A quarter of the clip: 2 * 0.25 = 0.5 units up, 90 * 0.25 = 22.5 degrees round, and Alpha
    // down from 1 to 0.75.
    EXPECT_TRUE(Near(panel->LocalPosition(), Vector3(0, 0.5f, 0), 1e-4f));
    EXPECT_NEAR(DoorTurn(), 22.5f, 0.01f);
    EXPECT_NEAR(animator->GetFloat("Alpha"), 0.75f, 1e-4f);
    EXPECT_EQ(probe->lastProperty, "Alpha");
    EXPECT_NEAR(probe->lastValue, 0.75f, 1e-4f);
    EXPECT_FALSE(light->ActiveSelf()) << "active keys hold until the next key";

    world.Frame(30);  // 0.75 s
    EXPECT_TRUE(Near(panel->LocalPosition(), Vector3(0, 1.5f, 0), 1e-4f));
    EXPECT_TRUE(light->ActiveSelf());

    // 15 + 30 + 30 frames make 1.25 s, well past the exit at 1 s.
    world.Frame(30);  // past the end: Opened has no clip and keeps the last pose
    EXPECT_EQ(animator->CurrentStateName(), "Opened");
    EXPECT_TRUE(Near(panel->LocalPosition(), Vector3(0, 2, 0)));
    EXPECT_NEAR(DoorTurn(), 90, 1e-3f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Alpha"), 0);
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromThePoseItStartedAt) {
    Open();
    world.RunSeconds(1.1);
    ASSERT_NEAR(DoorTurn(), 90, 1e-3f);

    animator->SetBool("Locked", true);
    world.Frame();
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    EXPECT_TRUE(animator->IsInTransition());
    // The fade has only begun in this frame, so the door must still show the open pose rather than
    // snap shut.
    EXPECT_NEAR(DoorTurn(), 90, 1e-3f);

    // 15 frames are 0.25 s: the turn is halfway from 90 to 0, and Alpha halfway from 0 back to 1.
    world.Frame(15);  // half of the 0.5 s fade
    EXPECT_NEAR(DoorTurn(), 45, 0.01f);
    EXPECT_NEAR(animator->GetFloat("Alpha"), 0.5f, 1e-4f);

    // 32 frames in all are 0.533 s, just past the end of the fade.
    world.Frame(17);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(DoorTurn(), 0, 1e-3f);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndState) {
    Open();
    world.Frame(15);
    animator->SetEnabled(false);
    float held = animator->NormalizedTime();
    // Parameters are stored even while the animator is off, but no transition is taken until it is
    // on again.
    animator->SetTrigger("Hit");
    world.Frame(30);
    EXPECT_EQ(animator->CurrentStateName(), "Opening");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), held);
    EXPECT_TRUE(Near(panel->LocalPosition(), Vector3(0, 0.5f, 0), 1e-4f));

    animator->SetEnabled(true);
    world.Frame();
    EXPECT_EQ(animator->CurrentStateName(), "Hit") << "the trigger set while disabled is kept";
}

TEST_F(AnimatorTest, WrongParameterNamesAndMissingChildrenAreReported) {
    // "Locked" does exist, as a bool, so this checks that the kind of a parameter counts as well
    // as its name.
    animator->SetTrigger("Locked");
    animator->SetBool("Dead", true);
    EXPECT_FALSE(animator->GetBool("Dead"));
    EXPECT_EQ(world.Log().Count("Animator on 'Door': SetTrigger(\"Locked\"): the controller has no trigger parameter of that name"), 1);
    EXPECT_EQ(world.Log().Count("Animator on 'Door': SetBool(\"Dead\"): the controller has no bool parameter of that name"), 1);

    SceneObject& bare = world.CreateObject("Bare");
    Animator* lonely = bare.AddComponent<Animator>();
    lonely->Controller = animator->Controller;
    lonely->Play("Opening", 0.75f);
    // Three frames but one message per missing child: the report must not repeat with each frame.
    world.Frame(3);
    EXPECT_EQ(world.Log().Count("Animator on 'Bare': clip 'Open' animates 'Panel', which is not below it"), 1);
    EXPECT_EQ(world.Log().Count("Animator on 'Bare': clip 'Open' animates 'Panel/Light', which is not below it"), 1);
    // Three frames are 0.05 s, so the turn is 90 * 0.8 = 72 degrees.
    EXPECT_NEAR(bare.GetTransform().LocalEulerAngles().y, 90 * (0.75f + 3 / 60.0f), 0.01f) << "the tracks that bind still play";

    // With no controller set, calls are logged and the state name is empty instead of failing on a
    // null pointer.
    Animator* empty = world.CreateObject("Empty").AddComponent<Animator>();
    empty->SetTrigger("Open");
    EXPECT_TRUE(world.Log().Contains("Animator on 'Empty': SetTrigger(\"Open\") without a controller"));
    EXPECT_EQ(empty->CurrentStateName(), "");
}

}  // namespace
}  // namespace engine
