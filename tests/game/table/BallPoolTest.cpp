// The level's balls are reused: a ball blown up while a teleport or a tunnel still holds it
// comes back as the next ball on the slingshot, clean, and its old holder never sees it again.
#include "engine/math/BezierPath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/table/BallsManager.h"
#include "game/table/Teleport.h"
#include "game/table/Tunel.h"
#include "tests/game/table/TableRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace game {
namespace {

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

void HoldInTeleport(TableRig& rig, SceneObject& ball) {
    SceneObject& exit = rig.world.CreateObject("Exit");
    exit.GetTransform().SetPosition({8, 0.5f, 6});
    auto* teleport = rig.world.CreateObject("Teleport").AddComponent<Teleport>();
    teleport->teleportOutSpawnTransform = &exit.GetTransform();
    teleport->teleportTime = 3;  // its exit comes after the next ball is on the slingshot
    teleport->TeleportBall(&ball);
    ASSERT_FALSE(ball.ActiveSelf());
}

void HoldInTunnel(TableRig& rig, SceneObject& ball) {
    auto* tunel = rig.world.CreateObject("Tunel").AddComponent<Tunel>();
    tunel->bezierPath = engine::BezierPath::FromAnchors({{6, 0.5f, 0}, {6, 0.5f, 20}});
    tunel->end = engine::EndOfPathInstruction::Stop;
    tunel->minimumBallVelocity = 0;  // a full run, whatever the speed
    tunel->BallInTrigger(ball.GetComponent<Rigidbody>(), TunelDirection::In);
    ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsKinematic());
}

TEST(BallPoolTest, ABallBlownUpWhileHeldComesBackCleanAndUnseenByItsOldHolder) {
    const std::pair<const char*, std::function<void(TableRig&, SceneObject&)>> holders[] = {
        {"teleport", HoldInTeleport}, {"tunnel", HoldInTunnel}};
    for (const auto& [name, hold] : holders) {
        SCOPED_TRACE(name);
        TableRig rig;
        SceneObject& first = rig.WaitForFirstBall();
        rig.ThrowSoftly();
        ASSERT_FALSE(rig.balls->newBall);
        rig.world.Frame();
        first.SetTag(Tags::UNTAGGED);  // as the drain leaves a ball
        hold(rig, first);
        const engine::Ref<SceneObject> old = &first;
        const engine::Ref<Rigidbody> oldBody = first.GetComponent<Rigidbody>();
        const engine::Ref<engine::Transform> oldTransform = &first.GetTransform();

        rig.balls->ExplodeBall();
        EXPECT_FALSE(old);
        EXPECT_FALSE(oldBody);
        EXPECT_FALSE(oldTransform);
        for (int frame = 0; frame < 180 && !rig.balls->newBall; ++frame) rig.world.Frame();
        ASSERT_TRUE(rig.balls->newBall);
        SceneObject& next = *rig.balls->newBall;
        EXPECT_EQ(&next, &first) << "the blown-up ball is reused";
        EXPECT_FALSE(old) << "a new identity, not the old one back";

        rig.world.RunSeconds(2.5);  // the teleport's exit and the tunnel's run would have come
        EXPECT_TRUE(next.ActiveSelf());
        EXPECT_EQ(next.GetTransform().Position(), TableRig::SpawnPoint);
        EXPECT_TRUE(next.CompareTag(Tags::BALL));
        EXPECT_EQ(next.Layer(), Layers::BALL_INT);
        auto* body = next.GetComponent<Rigidbody>();
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_EQ(body->Velocity(), Vector3::Zero());
        EXPECT_EQ(rig.BallCount(), 1);
    }
}

}  // namespace
}  // namespace game
