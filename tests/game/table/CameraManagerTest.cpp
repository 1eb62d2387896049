#include "engine/fx/EffectsSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/table/BallsManager.h"
#include "game/table/CameraManager.h"
#include "tests/game/table/TableRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace game {
namespace {

using engine::Vector3;

// The rig's camera range: bottom view at z 0, top view at z 30, following balls from z 0 to 30.
constexpr Vector3 Bottom{0, 50, 0};

class CameraManagerTest : public ::testing::Test {
protected:
    CameraManagerTest() {
        rig.world.Frame();
        rig.balls->CancelInvoke();  // no ball of the manager's own
    }

    engine::Transform& Follow(float z) {
        engine::Transform& ball = rig.world.CreateObject("Ball").GetTransform();
        ball.SetPosition({3, 0.5f, z});
        rig.cameraManager->AddCameraFollow(&ball);
        return ball;
    }
    Vector3 Target() const { return rig.cameraManager->cameraPosition->Position(); }
    Vector3 CameraAt() const { return rig.cameraManager->cameraTR->Position(); }

    TableRig rig;
};

TEST_F(CameraManagerTest, LowestBallSetsTheTargetBetweenBottomAndTopByZOverMaxZ) {
    struct Case {
        const char* name;
        std::vector<float> ballZ;
        float targetZ;
    };
    const Case cases[] = {
        {"halfway", {15}, 15},
        {"the lower of two decides", {20, 6}, 6},
        {"at maxZ: bottom view", {30}, 0},
        {"above maxZ: bottom view", {45}, 0},
        {"at minZ: bottom view", {0}, 0},
        {"below minZ: bottom view", {-3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.cameraManager->cameraPosition->SetPosition(Bottom + Vector3(0, 0, 10));
        std::vector<engine::Transform*> added;
        for (float z : c.ballZ) added.push_back(&Follow(z));
        rig.world.RunSeconds(0.3);
        EXPECT_NEAR(Target().z, c.targetZ, 1e-4);
        EXPECT_NEAR(Target().y, Bottom.y, 1e-4);
        for (engine::Transform* ball : added) rig.cameraManager->OnBallLost(ball);
        rig.world.RunSeconds(0.2);
    }
}

TEST_F(CameraManagerTest, CameraGlidesAfterTheTargetAndKeepsItsViewWithNoBallLeft) {
    engine::Transform& ball = Follow(12);
    rig.world.RunSeconds(0.1);
    EXPECT_GT(CameraAt().z, 0.0f);
    EXPECT_LT(CameraAt().z, 12.0f);  // still gliding
    rig.world.RunSeconds(3);
    EXPECT_NEAR(CameraAt().z, 12, 0.01);

    rig.cameraManager->OnBallLost(&ball);
    ball.SetPosition({0, 0.5f, 25});
    rig.world.RunSeconds(1);
    EXPECT_NEAR(Target().z, 12, 1e-4);
    EXPECT_NEAR(CameraAt().z, 12, 0.01);
}

TEST_F(CameraManagerTest, TargetIsReAimedAtMostOnceATenthOfASecond) {
    engine::Transform& ball = Follow(6);
    rig.world.Frame();  // the aim at z 6 starts
    ball.SetPosition({3, 0.5f, 24});
    rig.world.RunSeconds(0.05);
    EXPECT_LE(Target().z, 6.0f + 1e-4);  // the first move is still under way
    rig.world.RunSeconds(0.4);
    EXPECT_NEAR(Target().z, 24, 1e-4);
}

// The shake is the picture's: after each frame the camera stands off its follow by the shake,
// which dies away to nothing, scales with the effects' detail level and is none at level 0.
TEST_F(CameraManagerTest, AShakeJoltsThePictureDiesAwayAndFollowsTheDetailLevel) {
    auto& effects = *rig.world.Engine().GetSystem<engine::EffectsSystem>();
    auto largestOffset = [&](float detail) {
        effects.SetDetail(detail);
        rig.cameraManager->Shake(0.6f, 0.4f);
        float largest = 0, last = 0;
        for (int frame = 0; frame < 30; ++frame) {
            rig.world.Frame();
            last = (CameraAt() - Target()).Magnitude();  // no ball: the follow stands on its target
            largest = std::max(largest, last);
        }
        EXPECT_FALSE(rig.cameraManager->IsShaking());
        EXPECT_EQ(last, 0.0f) << "back on the follow once the shake is over";
        return largest;
    };
    rig.world.RunSeconds(1);
    float full = largestOffset(1), half = largestOffset(0.5f), none = largestOffset(0);
    EXPECT_GT(full, 0.4f);
    EXPECT_LE(full, 0.6f * 1.4143f);
    EXPECT_NEAR(half, full / 2, 1e-4f);
    EXPECT_EQ(none, 0.0f);
    EXPECT_EQ(CameraAt().y, Bottom.y) << "the shake moves the picture across, never nearer";
}

}  // namespace
}  // namespace game
