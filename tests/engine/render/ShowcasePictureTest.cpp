// The showcase scene drawn offscreen: its shapes, its interface and its effects show their
// colours where they belong.
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

bool Near(Color actual, Color expected, float tolerance = 0.12f) {
    return std::abs(actual.r - expected.r) < tolerance && std::abs(actual.g - expected.g) < tolerance &&
           std::abs(actual.b - expected.b) < tolerance;
}

// The share of pixels inside a screen rectangle that are close to a colour.
float ShareOf(const Texture2D& picture, Rect area, Color color, float tolerance = 0.12f) {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x, ++total)
            if (Near(picture.GetPixel(x, y), color, tolerance)) ++hits;
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0;
}

}  // namespace

TEST(ShowcasePicture, ShapesInterfaceAndEffectsAreWhereTheyBelong) {
    testing_support::TestWorld world({.window = true});
    Scene* scene = world.Engine().Scenes().LoadSceneNow("Showcase");
    ASSERT_NE(scene, nullptr);
    world.Frame(30);
    std::filesystem::path file = world.DataFolder() / "showcase.png";
    ASSERT_TRUE(world.Engine().GetSystem<RenderSystem>()->Screenshot(file));
    Texture2D picture;
    ASSERT_TRUE(picture.LoadImage(file));

    Camera& camera = *Camera::Main();
    auto pixelAt = [&](const char* name, float lift) {
        Vector3 position = scene->Find(name)->GetTransform().Position() + Vector3(0, lift, 0);
        Vector3 screen = camera.WorldToScreenPoint(position);
        return picture.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    };
    // Lit shapes keep their hue: the sphere is blue, the capsule purple, the cylinder's top yellow.
    Color sphere = pixelAt("Sphere", 1.0f), capsule = pixelAt("Capsule", 0.5f), cylinder = pixelAt("Cylinder", 1.0f);
    EXPECT_GT(sphere.b, sphere.r + 0.2f);
    EXPECT_GT(capsule.b, capsule.g + 0.2f);
    EXPECT_GT(capsule.r, capsule.g + 0.1f);
    EXPECT_GT(cylinder.r, cylinder.b + 0.3f);
    EXPECT_GT(cylinder.g, cylinder.b + 0.2f);

    auto screenRect = [&](const char* name) { return scene->Find(name)->GetComponent<RectTransform>()->ScreenRect(); };
    // The button is blue, with its white label in the middle; the title's white text is in its rectangle.
    Rect button = screenRect("Play Sound Button");
    EXPECT_GT(ShareOf(picture, button, Color(0.184f, 0.502f, 0.929f)), 0.5f);
    EXPECT_GT(ShareOf(picture, button, Color(1, 1, 1), 0.2f), 0.03f);
    EXPECT_GT(ShareOf(picture, screenRect("Title"), Color(1, 1, 1), 0.2f), 0.05f);
    // Half a second in, the red bar is a quarter full: red on its left, none on its right.
    Rect bar = screenRect("Bar");
    Color red(0.878f, 0.282f, 0.282f);
    EXPECT_GT(ShareOf(picture, {bar.x, bar.y, bar.width * 0.2f, bar.height}, red), 0.8f);
    EXPECT_LT(ShareOf(picture, {bar.x + bar.width * 0.5f, bar.y, bar.width * 0.5f, bar.height}, red), 0.05f);
    // The aim line's yellow dashes lie along its points.
    Vector3 lineMiddle = camera.WorldToScreenPoint({-1, 0.3f, -3});
    EXPECT_GT(ShareOf(picture, {lineMiddle.x - 40, lineMiddle.y - 40, 80, 80}, Color(1, 0.85f, 0.3f), 0.2f), 0.05f);
}
