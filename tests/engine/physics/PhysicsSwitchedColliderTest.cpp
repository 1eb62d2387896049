// A static collider switched off and on again (a tunnel's end triggers after every ride) keeps
// its Bullet object while off and only re-enters the world: it must come back where its object
// now stands, with the shape its fields now give, with one exit and one enter per switch, and
// move onto a rigid body that came above it meanwhile.
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/PhysicsWorld.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class PhysicsSwitchedColliderTest : public PhysicsFixture {
protected:
    static BoxCollider& Shape(SceneObject& object) { return *object.GetComponent<BoxCollider>(); }
    static size_t Actors() { return PhysicsSystem::Current().World().Actors(); }
};

TEST_F(PhysicsSwitchedColliderTest, OffAndOnAgainKeepsItsActorAndEndsAndStartsTheOverlapOnce) {
    SceneObject& gate = Box("Gate", {0, 0, 0}, {4, 4, 4}, true);
    SceneObject& ball = Ball("Ball", {0, 0, 0});
    Steps(2);
    const size_t actors = Actors();
    for (int ride = 0; ride < 3; ++ride) {
        Shape(gate).SetEnabled(false);
        Steps(2);
        Shape(gate).SetEnabled(true);
        Steps(2);
    }
    EXPECT_EQ(Actors(), actors) << "no actor is made for switching on again";
    EXPECT_EQ(Recorder(ball).Count("TriggerEnter Gate"), 4);
    EXPECT_EQ(Recorder(ball).Count("TriggerExit Gate"), 3);
    EXPECT_EQ(Recorder(gate).Count("TriggerEnter Ball"), 4);

    // Off and on between two steps: the overlap still ends and starts again.
    Shape(gate).SetEnabled(false);
    Shape(gate).SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Recorder(ball).Count("TriggerExit Gate"), 4);
    EXPECT_EQ(Recorder(ball).Count("TriggerEnter Gate"), 5);
}

TEST_F(PhysicsSwitchedColliderTest, ComesBackWhereItsObjectNowStands) {
    SceneObject& gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    SceneObject& left = Ball("Left", {0, 0, 0});
    SceneObject& right = Ball("Right", {20, 0, 0});
    Steps(2);
    gate.SetActive(false);
    gate.GetTransform().SetPosition({20, 0, 0});
    gate.SetActive(true);
    Steps(2);
    EXPECT_THAT(Recorder(left).events, ElementsAre("TriggerEnter Gate", "TriggerExit Gate"));
    EXPECT_THAT(Recorder(right).events, ElementsAre("TriggerEnter Gate"));
    EXPECT_THAT(Physics::OverlapSphere({20, 0, 0}, 0.1f), Contains(&Shape(gate)));
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 0.1f), Not(Contains(&Shape(gate))));
}

// Changed while off: its size (a field of the shape), or its object's scale.
enum class Change { Size, Scale };

class PhysicsSwitchedShapeTest : public PhysicsSwitchedColliderTest, public ::testing::WithParamInterface<Change> {};

TEST_P(PhysicsSwitchedShapeTest, ComesBackWithTheShapeItNowHas) {
    SceneObject& gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    SceneObject& reached = Ball("Reached", {0, 0, 3});
    Steps(2);
    Shape(gate).SetEnabled(false);
    if (GetParam() == Change::Size) Shape(gate).SetSize({2, 2, 8});
    else gate.GetTransform().SetLocalScale({1, 1, 4});
    Shape(gate).SetEnabled(true);
    Steps(2);
    EXPECT_THAT(Recorder(reached).events, ElementsAre("TriggerEnter Gate"));
}

INSTANTIATE_TEST_SUITE_P(Changes, PhysicsSwitchedShapeTest, ::testing::Values(Change::Size, Change::Scale));

TEST_F(PhysicsSwitchedColliderTest, MovesOntoABodyThatCameAboveItWhileOff) {
    SceneObject& carrier = Object("Carrier", {0, 0, 0});
    SceneObject& gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    gate.GetTransform().SetParent(&carrier.GetTransform(), false);
    Steps(1);
    Shape(gate).SetEnabled(false);
    auto* body = carrier.AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Shape(gate).SetEnabled(true);
    EXPECT_EQ(Shape(gate).AttachedRigidbody(), body);
    SceneObject& ball = Ball("Ball", {10, 0, 0});
    carrier.GetTransform().SetPosition({10, 0, 0});
    Steps(2);
    EXPECT_THAT(Recorder(ball).events, ElementsAre("TriggerEnter Gate")) << "it moves with the body";
}

}  // namespace
}  // namespace engine
