// The camera's screen mapping, headless (540 x 960): what a pointer at a pixel aims at.
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A camera 20 units above the table looking straight down, the top of the picture towards +Z.
Camera& TopDownCamera(testing_support::TestWorld& world, float size) {
    SceneObject& object = world.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    // Standing over (1, 2) and not over the origin makes the expected ground points depend on the
    // camera's position.
    object.GetTransform().SetPosition({1, 20, 2});
    // A pitch of 90 degrees turns forward from +Z to -Y.
    object.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    Camera& camera = *object.AddComponent<Camera>();
    camera.OrthographicSize = size;
    return camera;
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

TEST(Camera, OrthographicRaysStartAtTheirPixelAndLookAlongForward) {
    testing_support::TestWorld world({.registerGame = false});
    Camera& camera = TopDownCamera(world, 8);
    EXPECT_EQ(Camera::Main(), &camera);
    // OrthographicSize is half the height of the view, so half the width is 8 * 540 / 960 = 4.5
    // units.
    const float halfWidth = 8.0f * 540.0f / 960.0f;
    struct Case {
        Vector3 screen;
        Vector3 ground;  // where the ray meets the plane y = 0
    } cases[] = {
        {{270, 480, 0}, {1, 0, 2}},
        {{0, 0, 0}, {1 - halfWidth, 0, 2 - 8}},
        {{540, 960, 0}, {1 + halfWidth, 0, 2 + 8}},
        {{540, 0, 0}, {1 + halfWidth, 0, 2 - 8}},
        {{135, 720, 0}, {1 - halfWidth / 2, 0, 2 + 4}},
    };
    // Pixels count from the bottom left corner. Pixel (135, 720) is a quarter across and three
    // quarters up, so it lands at x = 1 - 2.25 = -1.25 and z = 2 + 4 = 6.
    for (const Case& c : cases) {
        Ray ray = camera.ScreenPointToRay(c.screen);
        ExpectNear(ray.direction, {0, -1, 0});
        // The distance at which origin.y + distance * direction.y becomes 0.
        float toGround = -ray.origin.y / ray.direction.y;
        ExpectNear(ray.GetPoint(toGround), c.ground);
    }
}

TEST(Camera, WorldAndScreenPointsRoundTrip) {
    testing_support::TestWorld world({.registerGame = false});
    Camera& camera = TopDownCamera(world, 10);
    for (Vector3 point : {Vector3{0, 0, 0}, Vector3{-3, 1, 7}, Vector3{4.5f, -2, -9}}) {
        Vector3 screen = camera.WorldToScreenPoint(point);
        // Screen z is the depth along forward, here the camera's height minus the point's: 19 for
        // y = 1, 22 for y = -2. The way back needs it to restore the height.
        EXPECT_NEAR(screen.z, 20 - point.y, 1e-3f);
        ExpectNear(camera.ScreenToWorldPoint(screen), point);
    }
}

TEST(Camera, PerspectiveCentreRayFollowsForward) {
    testing_support::TestWorld world({.registerGame = false});
    Camera& camera = TopDownCamera(world, 5);
    camera.Orthographic = false;
    Ray centre = camera.ScreenPointToRay({270, 480, 0});
    ExpectNear(centre.direction, {0, -1, 0});
    Ray top = camera.ScreenPointToRay({270, 960, 0});
    // Half the vertical field of view (60 degrees) above the centre.
    EXPECT_NEAR(Vector3::Angle(centre.direction, top.direction), 30.0f, 0.05f);
    // The angle has no sign, so this tells a ray leaning towards +Z, the top of the picture, from
    // one leaning the other way.
    EXPECT_GT(top.direction.z, 0);
}
