#include "game/table/ControllerSlingshot.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/table/BallsManager.h"
#include "tests/game/table/TableRig.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::GamepadAxis;

// A hand on the controller: the stick and the trigger set, then two frames (the slingshot
// answers the axes with pointer events, which the next frame applies).
void Hand(TableRig& rig, float aim, float pull) {
    engine::InputSystem& input = *rig.world.Engine().GetSystem<engine::InputSystem>();
    input.InjectAxis(GamepadAxis::LeftX, aim);
    input.InjectAxis(GamepadAxis::RightTrigger, pull);
    rig.world.Frame(2);
}

TEST(ControllerSlingshot, TheTriggerPullsTheStickAimsAndLettingGoThrowsAtTheDeepestPull) {
    TableRig rig;
    rig.throwPanel->AddComponent<ControllerSlingshot>();
    engine::SceneObject& ball = rig.WaitForFirstBall();
    auto* body = ball.GetComponent<engine::Rigidbody>();

    Hand(rig, 0, 0.1f);  // resting on the trigger takes nothing
    EXPECT_EQ(ball.GetTransform().Position(), TableRig::SpawnPoint);
    Hand(rig, 0.5f, 0.5f);
    Hand(rig, 0.5f, 1.0f);
    Hand(rig, 0.5f, 0.6f);  // easing off keeps the deepest pull
    engine::Vector3 pulled = ball.GetTransform().Position();
    EXPECT_NEAR(pulled.z, TableRig::SpawnPoint.z - 5, 1e-3f) << "a full pull is the slingshot's full 5 units";
    EXPECT_LT(pulled.x, TableRig::SpawnPoint.x) << "aimed right, the ball is drawn left";
    EXPECT_TRUE(body->IsKinematic());

    Hand(rig, 0.5f, 0);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_GT(body->Velocity().z, 60) << "thrown hard up the table";
    EXPECT_GT(body->Velocity().x, 0) << "and to the right";
    EXPECT_FALSE(rig.throwPanel->ActiveSelf());
}

TEST(ControllerSlingshot, ALightSqueezeLetGoThrowsNothingAndTheBallStaysOnTheSlingshot) {
    TableRig rig;
    rig.throwPanel->AddComponent<ControllerSlingshot>();
    engine::SceneObject& ball = rig.WaitForFirstBall();
    Hand(rig, 1, 0.16f);  // barely pulled, fully sideways
    Hand(rig, 1, 0);
    EXPECT_EQ(ball.GetTransform().Position(), TableRig::SpawnPoint);
    EXPECT_TRUE(rig.throwPanel->ActiveSelf());
    EXPECT_EQ(rig.balls->newBall.Get(), &ball);
}

}  // namespace
}  // namespace game
