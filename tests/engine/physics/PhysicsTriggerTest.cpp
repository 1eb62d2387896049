// Trigger overlaps: one enter and one exit per crossing, for every kind of mover, and exactly
// one exit when a collider leaves the world while overlapping.
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

class PhysicsTriggerTest : public PhysicsFixture {};

enum class Mover { DynamicBallThroughStaticTrigger, SoldierThroughStaticTrigger, SoldierThroughRestingBall };

class PhysicsCrossingTest : public PhysicsTriggerTest, public ::testing::WithParamInterface<Mover> {};

TEST_P(PhysicsCrossingTest, EachCrossingEntersOnceStaysWhileInsideAndExitsOnce) {
    Mover mover = GetParam();
    SceneObject* moving;
    SceneObject* standing;
    if (mover == Mover::DynamicBallThroughStaticTrigger) {
        standing = &Box("Gate", {0, 0, 0}, {4, 4, 1}, true);
        moving = &Ball("Mover", {0, 0, -3});
    } else if (mover == Mover::SoldierThroughStaticTrigger) {
        standing = &Box("Gate", {0, 0, 0}, {4, 4, 1}, true);
        moving = &Soldier("Mover", {0, 0, -3});
    } else {
        standing = &Ball("Gate", {0, 0, 0});
        moving = &Soldier("Mover", {0, 0, -3});
    }
    // There and back again: two crossings, 0.1 units per step.
    auto move = [&](float z) {
        if (mover == Mover::DynamicBallThroughStaticTrigger) Body(*moving).SetVelocity({0, 0, z > Position(*moving).z ? 50.0f : -50.0f});
        while (std::fabs(Position(*moving).z - z) > 0.05f) {
            if (mover != Mover::DynamicBallThroughStaticTrigger)
                moving->GetTransform().SetPosition(Position(*moving) + Vector3(0, 0, z > Position(*moving).z ? 0.1f : -0.1f));
            Steps(1);
        }
    };
    move(3);
    EXPECT_THAT(Recorder(*standing).events, ElementsAre("TriggerEnter Mover", "TriggerExit Mover"));
    EXPECT_THAT(Recorder(*moving).events, ElementsAre("TriggerEnter Gate", "TriggerExit Gate"));
    EXPECT_GT(Recorder(*standing).triggerStays, 5);
    EXPECT_EQ(Recorder(*moving).triggerStays, Recorder(*standing).triggerStays);

    move(-3);
    EXPECT_EQ(Recorder(*standing).Count("TriggerEnter Mover"), 2);
    EXPECT_EQ(Recorder(*standing).Count("TriggerExit Mover"), 2);
    EXPECT_TRUE(testing::Near(Position(*standing), {0, 0, 0})) << "a trigger pushes nothing";
}

INSTANTIATE_TEST_SUITE_P(Movers, PhysicsCrossingTest,
                         ::testing::Values(Mover::DynamicBallThroughStaticTrigger, Mover::SoldierThroughStaticTrigger,
                                           Mover::SoldierThroughRestingBall));

// A soldier moves once a frame and stands through the frame's other steps; while it stands,
// Bullet's bounds of it are reused. They must follow each jump: a ball meets it only where it
// stands now, however long it has stood there.
TEST_F(PhysicsTriggerTest, ASoldierStandingStillAfterAJumpIsMetWhereItNowStands) {
    SceneObject& soldier = Soldier("Soldier", {0, 0, 0});
    SceneObject& ball = Ball("Ball", {-3, 0, 6}, {}, 0.5f);
    Steps(20);
    soldier.GetTransform().SetPosition({0, 0, 6});
    Steps(20);
    Body(ball).SetVelocity({20, 0, 0});
    Steps(250);  // the ball rolls through the new place, to x = 7
    EXPECT_THAT(Recorder(soldier).events, ElementsAre("TriggerEnter Ball", "TriggerExit Ball"));

    soldier.GetTransform().SetPosition({0, 0, -6});
    Steps(20);
    Body(ball).SetVelocity({-20, 0, 0});
    Steps(500);  // back along the same line, where the soldier no longer stands
    EXPECT_EQ(Recorder(soldier).Count("TriggerEnter Ball"), 1);
}

// Standing soldiers are left out of the steps' bounds pass; soldiers leaving the world, and
// others taking their places in the world's lists, must leave the rest met where they stand.
TEST_F(PhysicsTriggerTest, SoldiersLeavingACrowdLeaveTheOthersMetWhereTheyStand) {
    std::vector<SceneObject*> soldiers;
    for (int i = 0; i < 4; ++i) soldiers.push_back(&Soldier("Soldier" + std::to_string(i), {0, 0, 3.0f * i}));
    Steps(20);
    // The balls come last in the world's lists and take the leaving soldiers' places there.
    SceneObject& low = Ball("Low", {-3, 0, -6});
    SceneObject& high = Ball("High", {-3, 0, 6});
    soldiers[0]->SetActive(false);
    soldiers[1]->SetActive(false);
    soldiers[3]->GetTransform().SetPosition({0, 0, -6});
    Steps(20);
    Body(low).SetVelocity({20, 0, 0});
    Body(high).SetVelocity({20, 0, 0});
    Steps(150);  // both roll through x = 0, to x = 3
    EXPECT_THAT(Recorder(*soldiers[3]).events, ElementsAre("TriggerEnter Low", "TriggerExit Low"));
    EXPECT_THAT(Recorder(*soldiers[2]).events, ElementsAre("TriggerEnter High", "TriggerExit High"));
    EXPECT_THAT(Recorder(*soldiers[0]).events, ::testing::IsEmpty());
}

// A walking soldier's own collider is looked at only when the soldier's scale changes: grown as
// it walks, it must be met at its new size.
TEST_F(PhysicsTriggerTest, ASoldierGrownAsItWalksIsMetAtItsNewSize) {
    SceneObject& soldier = Soldier("Soldier", {0, 0, 0});
    SceneObject& ball = Ball("Ball", {-3, 0, 2.5f});  // passes 2.5 from the soldier's axis
    Steps(10);
    soldier.GetTransform().SetPosition({0, 0, 0.1f});
    soldier.GetTransform().SetLocalScale({5, 1, 5});  // radius 0.5 becomes 2.5
    Steps(10);
    Body(ball).SetVelocity({20, 0, 0});
    Steps(150);
    EXPECT_THAT(Recorder(soldier).events, ElementsAre("TriggerEnter Ball", "TriggerExit Ball"));
}

// Between the steps of a frame only the world's own dynamic bodies move, and the walk before a
// step is skipped when nothing else did; a body riding one of them must still follow it.
TEST_F(PhysicsTriggerTest, ASoldierRidingABallIsMetWhereTheBallCarriesIt) {
    SceneObject& gate = Box("Gate", {0, 0, 6}, {4, 4, 1}, true);
    SceneObject& ball = Ball("Ball", {0, 0, 0});
    SceneObject& rider = Soldier("Rider", {0, 3, 0});
    Steps(5);  // what rides on the ball is remembered until the hierarchy changes ...
    rider.GetTransform().SetParent(&ball.GetTransform(), true);  // ... as here
    Steps(5);
    Body(ball).SetVelocity({0, 0, 20});
    Steps(200);  // the ball rolls through the gate's place, to z = 8
    EXPECT_THAT(Recorder(rider).events, ElementsAre("TriggerEnter Gate", "TriggerExit Gate"));
    EXPECT_EQ(Recorder(gate).Count("TriggerEnter Rider"), 1);
    EXPECT_EQ(Recorder(gate).Count("TriggerExit Rider"), 1);
}

TEST_F(PhysicsTriggerTest, StaticTriggersAndKinematicSolidsDoNotMeetEachOtherOrStaticSolids) {
    Box("Gate", {0, 0, 0}, {4, 4, 4}, true);
    Box("Floor", {0, 0, 0}, {4, 4, 4});
    SceneObject& pusher = Object("Pusher", {0, 0, 0});
    pusher.AddComponent<Rigidbody>()->SetIsKinematic(true);
    pusher.AddComponent<BoxCollider>();
    pusher.AddComponent<PhysicsRecorder>();
    Steps(3);
    EXPECT_THAT(Recorder(pusher).events, ElementsAre("TriggerEnter Gate")) << "a kinematic solid meets triggers only";
}

TEST_F(PhysicsTriggerTest, SwitchingATriggerOffInsideSendsOneExitAndSwitchingItOnEntersAgain) {
    SceneObject& gate = Box("Gate", {0, 0, 0}, {4, 4, 4}, true);
    SceneObject& ball = Ball("Ball", {0, 0, 0});
    Steps(2);
    gate.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_THAT(Recorder(ball).events, ElementsAre("TriggerEnter Gate", "TriggerExit Gate")) << "at once";
    EXPECT_THAT(Recorder(gate).events, ElementsAre("TriggerEnter Ball", "TriggerExit Ball"));
    Steps(3);
    EXPECT_EQ(Recorder(ball).Count("TriggerExit Gate"), 1);
    gate.GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Recorder(ball).Count("TriggerEnter Gate"), 2);
}

TEST_F(PhysicsTriggerTest, ADestroyedOrDeactivatedOverlapperLeavesWithOneExitToTheOtherSide) {
    SceneObject& gate = Box("Gate", {0, 0, 0}, {4, 4, 4}, true);
    SceneObject& first = Ball("First", {0, 0, 0});
    SceneObject& second = Ball("Second", {1.5f, 0, 0});
    Steps(2);
    Destroy(&first);
    second.SetActive(false);
    world.Frame(2);
    EXPECT_THAT(Recorder(gate).events, ElementsAre("TriggerEnter First", "TriggerEnter Second", "TriggerExit Second",
                                                   "TriggerExit First"));
    EXPECT_THAT(Recorder(second).events, ElementsAre("TriggerEnter Gate")) << "an inactive object hears nothing";
}

TEST_F(PhysicsTriggerTest, ACallbackDeactivatingTheOtherSideLetsTheEnterFinishBeforeTheExit) {
    // A teleport: the first component hides the ball; the second still hears the enter first.
    SceneObject& gate = Box("Gate", {0, 0, 0}, {4, 4, 4}, true);
    auto* later = gate.AddComponent<PhysicsRecorder>();
    SceneObject& ball = Ball("Ball", {0, 0, 0});
    Recorder(gate).onTriggerEnter = [&](Collider& other) { other.GetSceneObject().SetActive(false); };
    Steps(1);
    EXPECT_THAT(later->events, ElementsAre("TriggerEnter Ball", "TriggerExit Ball"));
    EXPECT_THAT(Recorder(ball).events, ElementsAre()) << "the ball was already hidden when its side's turn came";
    Steps(2);
    EXPECT_EQ(later->events.size(), 2u);
}

TEST_F(PhysicsTriggerTest, ACallbackDestroyingObjectsAtOnceIsSafe) {
    SceneObject& gate = Box("Gate", {0, 0, 0}, {4, 4, 4}, true);
    Ball("Ball", {0, 0, 0});
    Recorder(gate).onTriggerEnter = [&](Collider& other) {
        DestroyImmediate(&other.GetSceneObject());
        DestroyImmediate(&gate);
    };
    Steps(3);
    world.Frame();
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 5).empty());
}

TEST_F(PhysicsTriggerTest, TurningATriggerSolidEndsTheOverlapAndStartsContacts) {
    // A dead soldier: its body becomes dynamic and its capsule solid, next to a resting ball.
    SceneObject& soldier = Soldier("Soldier", {0, 0, 0});
    SceneObject& ball = Ball("Ball", {0.9f, 0, 0});
    Steps(2);
    soldier.GetComponent<Collider>()->SetIsTrigger(false);
    Body(soldier).SetIsKinematic(false);
    Steps(1);
    EXPECT_THAT(Recorder(ball).events, ElementsAre("TriggerEnter Soldier", "TriggerExit Soldier", "CollisionEnter Soldier"));
}

}  // namespace
}  // namespace engine
