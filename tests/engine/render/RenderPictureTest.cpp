// Pictures drawn offscreen: shapes show their colours where the camera puts them.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace

TEST(RenderPicture, ShapesAppearWhereTheCameraPutsThem) {
    testing_support::TestWorld world({.registerGame = false, .window = true});
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 20, 0});
    cameraObject.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    Camera& camera = *cameraObject.AddComponent<Camera>();
    camera.OrthographicSize = 10;
    camera.BackgroundColor = Color(0, 0, 0, 1);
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
