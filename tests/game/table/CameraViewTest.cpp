// The first level's camera as the player sees it: wherever the ball goes, and however hard the
// picture shakes, the chest and both flippers stay whole inside the 540 x 960 picture.
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/table/BallsManager.h"
#include "game/table/CameraManager.h"
#include "game/table/PaddleBase.h"
#include "game/units/BaseHealth.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vector3;

class CameraViewTest : public ::testing::Test {
protected:
    CameraViewTest() {
        world.UseBuildList();
        EXPECT_NE(world.Engine().Scenes().LoadSceneNow("Level_01"), nullptr);
        world.Frame();
        // Has to follow the frame above, since the manager schedules its first ball there and
        // there would be nothing to cancel before it.
        BallsManager::instance->CancelInvoke();  // the test's own ball only
        for (engine::MeshRenderer* mesh : BaseHealth::instance->GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>())
            watched.push_back({"chest " + mesh->GetSceneObject().Name(), mesh});
        for (PaddleBase* flipper : engine::FindObjectsOfType<PaddleBase>())
            for (engine::MeshRenderer* mesh : flipper->GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>())
                watched.push_back({flipper->GetSceneObject().Name() + " " + mesh->GetSceneObject().Name(), mesh});
    }

    /// Every corner of every watched mesh's box, on the screen.
    void ExpectAllInThePicture(const std::string& when) {
        const engine::Camera& camera = *engine::Camera::Main();
        const float width = static_cast<float>(engine::Screen::Width()), height = static_cast<float>(engine::Screen::Height());
        for (const Watched& item : watched) {
            // The corners are taken at half a unit in the mesh's own space and then carried
            // through its matrix, so position, rotation and scale are all included.
            const engine::Matrix4x4 model = item.mesh->GetTransform().LocalToWorldMatrix();
            for (float x : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f})
                    for (float z : {-0.5f, 0.5f}) {
                        Vector3 screen = camera.WorldToScreenPoint(model.MultiplyPoint({x, y, z}));
                        // A failed ASSERT leaves only this helper, not the test that called it, so
                        // callers must ask HasFatalFailure themselves.
                        ASSERT_TRUE(screen.x >= 0 && screen.x <= width && screen.y >= 0 && screen.y <= height)
                            << item.name << " leaves the picture " << when << " at (" << screen.x << ", " << screen.y << ")";
                    }
        }
    }

    struct Watched {
        std::string name;
        // Not owned: the mesh belongs to the loaded scene, which has to stay loaded while the list
        // is in use.
        engine::MeshRenderer* mesh;
    };
    testing_support::TestWorld world;
    std::vector<Watched> watched;
};

TEST_F(CameraViewTest, TheChestAndTheFlippersStayInThePictureWhereverTheBallGoesAndThroughAShake) {
    // With an empty list every later check would pass without looking at anything.
    ASSERT_GE(watched.size(), 8u) << "the chest's and both flippers' meshes";
    CameraManager& cameraManager = *CameraManager::instance;
    engine::Transform& ball = world.CreateObject("Ball").GetTransform();
    cameraManager.AddCameraFollow(&ball);
    // Takes the ball down the table in steps, past the flippers' end to -4, and then straight back
    // to 61, the longest jump for the camera.
    for (float z : {61.0f, 40.0f, 20.0f, 5.0f, -4.0f, 61.0f}) {
        ball.SetPosition({0, 0.5f, z});
        // Checked on every frame and not just at the end, because the camera glides and a mesh
        // could leave the picture on the way. 150 frames are 2.5 seconds per position.
        for (int frame = 0; frame < 150; ++frame) {
            world.Frame();
            ExpectAllInThePicture("with the ball at z " + std::to_string(z));
            if (HasFatalFailure()) return;
        }
    }
    // The ball is still at z 61, so the shake is added to that view. It lasts 0.6 s, 36 frames,
    // and the 40 frames below cover it to its end.
    cameraManager.Shake(0.8f, 0.6f);  // harder and longer than any blast of the game
    for (int frame = 0; frame < 40; ++frame) {
        world.Frame();
        ExpectAllInThePicture("in a shake");
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace game
