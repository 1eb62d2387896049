// The first level on screen as a new ball waits on the slingshot: the ball between the opened
// flippers, the bumpers, the walls and the drain.
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/table/BallsManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace game {
namespace {

using engine::Color;
using engine::Vector3;

bool Near(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

TEST(TablePicture, TheFirstLevelShowsItsTableWithTheBallOnTheSlingshot) {
    testing_support::TestWorld world({.window = true});
    world.UseBuildList();
    ASSERT_NE(world.Engine().Scenes().LoadSceneNow("Level_01"), nullptr);
    for (int frame = 0; frame < 120 && !BallsManager::instance->newBall; ++frame) world.Frame();
    engine::SceneObject* ball = BallsManager::instance->newBall.Get();
    ASSERT_NE(ball, nullptr);
    world.Frame(30);  // the flippers have swung open and the level has faded in

    std::filesystem::path file = world.DataFolder() / "table.png";
    ASSERT_TRUE(world.Engine().GetSystem<engine::RenderSystem>()->Screenshot(file));
    engine::Texture2D picture;
    ASSERT_TRUE(picture.LoadImage(file));
    engine::Camera& camera = *engine::Camera::Main();
    auto pixel = [&](const Vector3& at) {
        engine::Vector2 point = camera.WorldToScreenPoint(at).XY();
        return picture.GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    };

    const Vector3 rest = ball->GetTransform().Position();
    Color ballColour = pixel(rest + Vector3(0, 0.5f, 0));
    EXPECT_GT(ballColour.r, 0.6f) << "the ball on the slingshot " << ballColour;
    EXPECT_GT(ballColour.b, 0.6f) << ballColour;
    // Opened for the throw, each flipper's blade points down beside the drain.
    const float open = 110 * 3.14159265f / 180;
    for (float side : {-1.0f, 1.0f}) {
        // Beside the red stripe along the middle of the blade's top.
        Vector3 blade = Vector3(6.5f * side + 0.3f, 1, 5) + Vector3(-std::cos(open) * side, 0, -std::sin(open)) * 2.7f;
        Color bladeColour = pixel(blade);
        EXPECT_GT(bladeColour.r, 0.6f) << "flipper blade at x " << blade.x << ": " << bladeColour;
        EXPECT_GT(bladeColour.g, 0.6f) << bladeColour;
    }
    Color bumper = pixel({6, 1, 44 + 1.0f});  // between the cap and the rim
    EXPECT_GT(bumper.r, bumper.g + 0.25f) << "a red bumper " << bumper;
    Color wall = pixel({-20.5f, 2, 30});
    EXPECT_TRUE(Near(wall, *Color::FromHex("#6B4A2B"), 0.15f)) << "the left wall " << wall;
    Color drain = pixel({4, 0.1f, -5.5f});  // between the chest and its guard
    EXPECT_LT(drain.r + drain.g + drain.b, 0.5f) << "the dark drain " << drain;
    Color grass = pixel({-5, 0, 24});  // between the roads
    EXPECT_GT(grass.g, grass.r + 0.1f) << "the green table " << grass;
}

}  // namespace
}  // namespace game
