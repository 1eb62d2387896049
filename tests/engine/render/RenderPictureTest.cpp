// Pictures drawn offscreen: shapes show their colours where the camera puts them.
#include "engine/input/InputSystem.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

SceneObject& Shape(testing_support::TestWorld& world, PrimitiveType shape, Vector3 position, Color color, float scale) {
    SceneObject& object = world.CreateObject("Shape");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(Vector3::One() * scale);
    auto& renderer = *object.AddComponent<MeshRenderer>();
    renderer.Shape = shape;
    renderer.material.color = color;
    renderer.material.lit = false;
    return object;
}

/// The main camera, 20 above the origin looking straight down, 10 units from the picture's
/// middle to its top and bottom.
Camera& TopDownCamera(testing_support::TestWorld& world, Color background) {
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 20, 0});
    cameraObject.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    Camera& camera = *cameraObject.AddComponent<Camera>();
    camera.OrthographicSize = 10;
    camera.BackgroundColor = background;
    return camera;
}

}  // namespace

TEST(RenderPicture, ShapesAppearWhereTheCameraPutsThem) {
    testing_support::TestWorld world({.registerGame = false, .window = true});
    Camera& camera = TopDownCamera(world, Color(0, 0, 0, 1));
    world.CreateObject("Sun").AddComponent<Light>();

    Shape(world, PrimitiveType::Box, {-3, 0, 5}, Color(1, 0, 0), 2);
    Shape(world, PrimitiveType::Sphere, {3, 0, -5}, Color(0, 0, 1), 3);
    world.Frame();

    auto* render = world.Engine().GetSystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    std::filesystem::path file = world.DataFolder() / "shapes.png";
    ASSERT_TRUE(render->Screenshot(file));
    Texture2D picture;
    ASSERT_TRUE(picture.LoadImage(file));
    ASSERT_EQ(picture.Width(), 540);
    ASSERT_EQ(picture.Height(), 960);

    auto pixelOf = [&](Vector3 world) {
        Vector3 screen = camera.WorldToScreenPoint(world);
        return picture.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    Color box = pixelOf({-3, 1, 5}), sphere = pixelOf({3, 1.5f, -5}), empty = pixelOf({3, 0, 5});
    EXPECT_GT(box.r, 0.9f);
    EXPECT_LT(box.b, 0.1f);
    EXPECT_GT(sphere.b, 0.9f);
    EXPECT_LT(sphere.r, 0.1f);
    EXPECT_LT(empty.r + empty.g + empty.b, 0.05f);
    // The box's edge: one unit from its centre is inside, 1.2 outside.
    EXPECT_GT(pixelOf({-3 + 0.9f, 1, 5}).r, 0.9f);
    EXPECT_LT(pixelOf({-3 + 1.2f, 1, 5}).r, 0.1f);
}

TEST(RenderPicture, AWindowOfAnotherShapeShowsTheWholePictureBetweenBarsAndPointsOnTheBarsTouchNothing) {
    testing_support::TestWorld world({.registerGame = false, .window = true, .windowWidth = 960, .windowHeight = 540});
    TopDownCamera(world, Color(0, 0, 1, 1));
    world.Frame();

    auto* render = world.Engine().GetSystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    FrameRect frame = render->Frame();
    ASSERT_EQ(render->GetWindow().DrawableWidth(), 960) << "the offscreen window keeps the size asked for";
    EXPECT_EQ(frame.width, 304);
    EXPECT_EQ(frame.height, 540);
    std::filesystem::path file = world.DataFolder() / "frame.png";
    ASSERT_TRUE(render->Screenshot(file));
    Texture2D picture;
    ASSERT_TRUE(picture.LoadImage(file));
    // The screenshot is the picture alone, the camera's background to its very corners.
    ASSERT_EQ(picture.Width(), 304);
    ASSERT_EQ(picture.Height(), 540);
    for (auto [x, y] : {std::pair{0, 0}, {303, 539}, {0, 539}, {303, 0}}) EXPECT_GT(picture.GetPixel(x, y).b, 0.9f) << x << ", " << y;

    InputSystem& input = *world.Engine().GetSystem<InputSystem>();
    auto press = [&](int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.timestamp = SDL_GetTicks();
        input.HandlePlatformEvent(event);
        world.Frame();
    };
    press(100, 270);  // on the left bar
    EXPECT_TRUE(input.HeldPointers().empty());
    press(480, 135);  // the picture's centre column, a quarter down from its top
    ASSERT_EQ(input.HeldPointers().size(), 1u);
    Vector2 at = input.HeldPointers().begin()->second;
    EXPECT_FLOAT_EQ(at.x, 480 - 328);
    EXPECT_FLOAT_EQ(at.y, 540 - 135);
}

TEST(RenderPicture, TheWindowOpensWithTheSizeItHadWhenTheLastRunEnded) {
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("siegeball-window-" + std::to_string(::getpid()));
    fs::remove_all(data);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // as the test worlds with a window do
    EngineSettings settings;
    settings.assetsFolder = SIEGEBALL_SOURCE_ASSETS;
    settings.dataFolder = data;
    settings.headless = false;
    settings.windowWidth = 400;
    settings.windowHeight = 700;
    { Engine first(settings); }
    settings.windowWidth = 540;
    settings.windowHeight = 960;
    {
        Engine second(settings);
        const Window& window = second.GetSystem<RenderSystem>()->GetWindow();
        EXPECT_EQ(window.Width(), 400);
        EXPECT_EQ(window.Height(), 700);
    }
    // A size no window can sensibly have is not used again.
    {
        SettingsStore prefs(data / "settings.json");
        prefs.SetInt("WindowWidth", 5);
        ASSERT_TRUE(prefs.Save());
    }
    {
        Engine third(settings);
        EXPECT_EQ(third.GetSystem<RenderSystem>()->GetWindow().Width(), 540);
    }
    fs::remove_all(data);
}

TEST(RenderPicture, AWindowWithoutVSyncIsHeldToItsFrameCap) {
    testing_support::TestWorld world({.registerGame = false, .window = true});
    Window& window = world.Engine().GetSystem<RenderSystem>()->GetWindow();
    EXPECT_EQ(window.FrameCap(), 0);
    window.SetVSync(false);
    ASSERT_EQ(window.FrameCap(), Window::UnsyncedFrameCap);
    window.Swap();
    auto start = std::chrono::steady_clock::now();
    const int swaps = 12;
    for (int i = 0; i < swaps; ++i) window.Swap();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, swaps / static_cast<double>(Window::UnsyncedFrameCap) * 0.95);
}

// A paced window shows each frame as soon as it is drawn, and so does an offscreen one; an
// unpaced window on a display shows it at the next frame's drawing (the picture is made while
// that frame's update runs), and before a screenshot draws over it. Present listeners hear the
// number of the frame shown. (The picture tests run offscreen; under Xvfb this checks the
// deferred present: SDL_VIDEODRIVER=x11 xvfb-run -a siegeball_picture_tests.)
TEST(RenderPicture, AnUnpacedWindowOnADisplayShowsEachFrameWhenTheNextIsDrawn) {
    testing_support::TestWorld world({.registerGame = false, .window = true});
    TopDownCamera(world, Color(0, 0, 1, 1));
    auto* render = world.Engine().GetSystem<RenderSystem>();
    Window& window = render->GetWindow();
    std::vector<long> shown;
    render->AddPresentListener([&](long frame) { shown.push_back(frame); });

    ASSERT_TRUE(window.Paced()) << "vsync is asked for until told otherwise";
    world.Frame();
    EXPECT_EQ(shown, std::vector<long>{Time::FrameCount()});

    window.SetUnpaced();
    EXPECT_FALSE(window.Paced());
    shown.clear();
    world.Frame();
    const long first = Time::FrameCount();
    if (!window.OnScreen()) {
        EXPECT_EQ(shown, std::vector<long>{first}) << "offscreen the swap waits for nothing: shown at once";
        return;
    }
    EXPECT_TRUE(shown.empty()) << "drawn, not shown yet";
    world.Frame();
    EXPECT_EQ(shown, std::vector<long>{first});

    const std::filesystem::path file = world.DataFolder() / "unpaced.png";
    ASSERT_TRUE(render->Screenshot(file));
    EXPECT_EQ(shown, (std::vector<long>{first, first + 1}));
    Texture2D picture;
    ASSERT_TRUE(picture.LoadImage(file));
    EXPECT_EQ(picture.GetPixel(picture.Width() / 2, picture.Height() / 2), Color(0, 0, 1, 1)) << "the screenshot is the frame drawn";

    window.SetVSync(false);
    EXPECT_TRUE(window.Paced()) << "held to the frame cap";
}
