#include "engine/fx/TrailRenderer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing_support::TestWorld;
using testing_support::TestWorldOptions;

class TrailRendererTest : public ::testing::Test {
protected:
    TrailRenderer& Trail() {
        SceneObject& object = world.CreateObject("Comet");
        object.SetActive(false);
        auto* trail = object.AddComponent<TrailRenderer>();
        trail->Time = 0.5f;
        trail->MaxPoints = 8;
        trail->MinVertexDistance = 0.5f;
        object.SetActive(true);
        return *trail;
    }
    /// Moves the trail's object `step` along x each frame.
    void Fly(TrailRenderer& trail, float step, int frames) {
        for (int i = 0; i < frames; ++i) {
            Transform& transform = trail.GetTransform();
            transform.SetPosition(transform.Position() + Vector3(step, 0, 0));
            world.Frame();
        }
    }

    TestWorld world{TestWorldOptions{.registerGame = false}};
};

TEST_F(TrailRendererTest, PointsFollowTheObjectInAFixedRingAndAgeAway) {
    TrailRenderer& trail = Trail();
    Fly(trail, 1, 20);  // more points than the ring holds
    EXPECT_EQ(trail.Capacity(), 8u) << "the buffer never grows";
    ASSERT_EQ(trail.PointCount(), 8);
    for (int i = 1; i < trail.PointCount(); ++i)
        EXPECT_LT(trail.GetPoint(i - 1).position.x, trail.GetPoint(i).position.x) << "oldest first";
    EXPECT_FLOAT_EQ(trail.GetPoint(7).position.x, 20);
    EXPECT_FLOAT_EQ(trail.Opacity(), 1) << "no fade-in speeds: always shown";

    Fly(trail, 0.1f, 2);  // closer than MinVertexDistance to the newest point: no new point
    EXPECT_FLOAT_EQ(trail.GetPoint(trail.PointCount() - 1).position.x, 20);

    world.RunSeconds(1);  // standing still: points older than Time go, the newest stays
    EXPECT_EQ(trail.PointCount(), 1);
    EXPECT_EQ(trail.Capacity(), 8u);
}

TEST_F(TrailRendererTest, ItShowsWithSpeedAndAJumpStartsAfresh) {
    TrailRenderer& trail = Trail();
    trail.FadeInSpeed = 10;
    trail.FullSpeed = 40;
    trail.Clear();
    Fly(trail, 0.1f, 30);  // 6 units a second: below the fade-in speed
    EXPECT_FLOAT_EQ(trail.Opacity(), 0);
    Fly(trail, 1, 30);  // 60 units a second
    EXPECT_FLOAT_EQ(trail.Opacity(), 1);
    Fly(trail, 0.1f, 2);
    EXPECT_GT(trail.Opacity(), 0.5f) << "it fades out over a few frames";

    trail.GetTransform().SetPosition({100, 0, 0});  // a teleport
    world.Frame();
    ASSERT_EQ(trail.PointCount(), 1);
    EXPECT_FLOAT_EQ(trail.GetPoint(0).position.x, 100);
}

}  // namespace
}  // namespace engine
