// The slingshot on screen: a ball waiting on it, pulled back by a finger, with the bands stretched
// from the posts to the pouch and the aim line drawn up the table.
#include "engine/input/InputSystem.h"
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

TEST(SlingshotPicture, PulledBallShowsStretchedBandsAndTheAimLine) {
    testing_support::TestWorld world({.window = true});
    world.UseBuildList();
    ASSERT_NE(world.Engine().Scenes().LoadSceneNow("SlingshotTest"), nullptr);
    for (int frame = 0; frame < 120 && !BallsManager::instance->newBall; ++frame) world.Frame();
    engine::SceneObject* ball = BallsManager::instance->newBall.Get();
    ASSERT_NE(ball, nullptr);
    engine::Camera& camera = *engine::Camera::Main();
    Vector3 rest = ball->GetTransform().Position();
    auto screen = [&](const Vector3& at) { return camera.WorldToScreenPoint(at).XY(); };

    // A finger on the ball pulls it 4 back and 1 to the left and holds it there.
    engine::InputSystem& input = engine::Input::System();
    input.InjectPointer({0, engine::PointerPhase::Down, screen(rest)});
    world.Frame();
    for (int step = 1; step <= 8; ++step) {
        input.InjectPointer({0, engine::PointerPhase::Move, screen(rest + Vector3(-1, 0, -4) * (step / 8.0f))});
        world.Frame();
    }
    world.Frame(10);
    Vector3 pulled = ball->GetTransform().Position();
    EXPECT_NEAR(pulled.z, rest.z - 4, 0.01);

    std::filesystem::path file = world.DataFolder() / "slingshot.png";
    ASSERT_TRUE(world.Engine().GetSystem<engine::RenderSystem>()->Screenshot(file));
    engine::Texture2D picture;
    ASSERT_TRUE(picture.LoadImage(file));
    auto pixel = [&](const Vector3& at) {
        engine::Vector2 point = screen(at);
        return picture.GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
    };
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.12f && std::abs(a.g - b.g) < 0.12f && std::abs(a.b - b.b) < 0.12f;
    };

    Color ballColour = pixel(pulled + Vector3(0, 0.5f, 0));
    EXPECT_GT(ballColour.r, 0.6f) << "the ball where the finger holds it";
    EXPECT_GT(ballColour.b, 0.6f);
    // The left band runs from its post (3 left of the rest point, 0.8 behind) to the pouch.
    Vector3 leftAnchor = rest + Vector3(-3, 0.5f, -0.8f);
    Vector3 leftHandle = pulled + Vector3(-1, 0, -0.6f);
    Color band = pixel(leftAnchor + (leftHandle - leftAnchor) * 0.5f);
    EXPECT_TRUE(near(band, *Color::FromHex("#B03A2E"))) << band;
    // The aim line points up the table from the rest point: some of its chevrons show.
    int cream = 0;
    for (float z = 3; z < 20; z += 0.1f) {
        Color c = pixel(rest + Vector3(z / 4, 0, z));
        if (c.r > 0.7f && c.g > 0.7f && c.b > 0.55f) ++cream;
    }
    EXPECT_GT(cream, 3);
    Color floor = pixel(rest + Vector3(6, 0, 10));
    EXPECT_GT(floor.g, floor.r + 0.1f) << floor;  // the green table around it
    EXPECT_GT(floor.g, floor.b + 0.1f) << floor;
}

}  // namespace
}  // namespace game
