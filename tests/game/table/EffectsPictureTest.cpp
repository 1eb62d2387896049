// A level's hit and blast effects on screen, at every effects detail level: a blast
// shows its bright flash and its ring round where the ball blew up even at level 0, a struck
// bumper lights up, and once the effects are over the table looks as before.
#include "engine/fx/EffectsSystem.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/table/BallsManager.h"
#include "game/table/Bumper.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace game {
namespace {

using engine::Color;
using engine::Vector3;

class EffectsPictureTest : public ::testing::Test {
protected:
    EffectsPictureTest() {
        world.UseBuildList();
        EXPECT_NE(world.Engine().Scenes().LoadSceneNow("Level_02"), nullptr);
        world.Frame(60);  // the level has faded in
        BallsManager::instance->CancelInvoke();
    }

    engine::Texture2D Picture(const std::string& name) {
        std::filesystem::path file = world.DataFolder() / (name + ".png");
        EXPECT_TRUE(world.Engine().GetSystem<engine::RenderSystem>()->Screenshot(file));
        engine::Texture2D picture;
        EXPECT_TRUE(picture.LoadImage(file));
        return picture;
    }
    static Color Pixel(const engine::Texture2D& picture, const Vector3& at) {
        engine::Vector2 point = engine::Camera::Main()->WorldToScreenPoint(at).XY();
        return picture.GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    }
    static float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

    testing_support::TestWorld world{{.window = true}};
};

TEST_F(EffectsPictureTest, ABlastFlashesAndRingsAtEveryDetailLevelAndLeavesTheTableAsItWas) {
    const Vector3 spot{-8, 0.5f, 28};  // on the green between the roads
    engine::Texture2D before = Picture("before");
    for (float detail : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(detail);
        world.Engine().GetSystem<engine::EffectsSystem>()->SetDetail(detail);
        AssetsConfiguration::instance()->BallBlast_particle->GetPooledInstance<PooledObject>()->GetTransform().SetPosition(spot);
        world.Frame(3);
        engine::Texture2D flash = Picture("blast-flash");
        EXPECT_GT(Brightness(Pixel(flash, spot)), 0.75f) << "the flash " << Pixel(flash, spot);
        world.Frame(12);  // 0.25 s in: the ring is out at about 4 units
        engine::Texture2D ring = Picture("blast-ring");
        float brighter = 0;
        for (int step = 0; step < 8; ++step) {
            float angle = step * 0.785398f;
            for (float radius = 2.5f; radius <= 5.5f; radius += 0.25f) {
                Vector3 at = spot + Vector3(std::cos(angle), 0, std::sin(angle)) * radius;
                brighter = std::max(brighter, Brightness(Pixel(ring, at)) - Brightness(Pixel(before, at)));
            }
        }
        EXPECT_GT(brighter, 0.2f) << "the ring shows on the ground";
        world.RunSeconds(2);
        engine::Texture2D after = Picture("after");
        EXPECT_LT(std::abs(Brightness(Pixel(after, spot)) - Brightness(Pixel(before, spot))), 0.02f) << "all gone";
    }
}

TEST_F(EffectsPictureTest, AStruckBumperLightsUp) {
    Bumper* bumper = nullptr;
    for (Bumper* candidate : engine::FindObjectsOfType<Bumper>()) bumper = candidate;
    ASSERT_NE(bumper, nullptr);
    const Vector3 body = bumper->GetTransform().Position() + Vector3(1.1f, 0.5f, 0);  // the red body, past the cap
    Color rest = Pixel(Picture("bumper-rest"), body);
    bumper->VisualOnHit();
    AssetsConfiguration::instance()->BumperHitCircle_particle->GetPooledInstance<PooledObject>()->GetTransform().SetPosition(
        bumper->GetTransform().Position() + Vector3(0, 0.83f, 0));
    world.Frame(2);
    Color lit = Pixel(Picture("bumper-hit"), body);
    EXPECT_GT(lit.g, rest.g + 0.3f) << rest << " -> " << lit;
    world.RunSeconds(1);
    Color settled = Pixel(Picture("bumper-after"), body);
    EXPECT_NEAR(settled.g, rest.g, 0.03f) << settled;
}

}  // namespace
}  // namespace game
