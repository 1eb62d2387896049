/*
 * Loads a fixture scene holding a line authored on the object "Aim" and checks what the renderer
 * reads from it. The constructor reloads the scene for each test, so a test may resize the line or
 * switch its space without touching the next one. Points are read back both as stored and as
 * placed in the world.
 */
#include "engine/fx/LineRenderer.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using engine::testing::Near;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

class LineRendererTest : public ::testing::Test {
protected:
    LineRendererTest() {
        world.UseBuildList();
        world.Engine().Scenes().LoadSceneNow(0);
        aim = world.ActiveScene().Find("Aim")->GetComponent<LineRenderer>();
    }

    TestWorld world{TestWorldOptions{.assets = SIEGEBALL_TEST_FIXTURES "/../engine/fx/fixtures", .registerGame = false}};
    // Points into the loaded scene, which owns the component, so it holds only while that scene
    // stays loaded.
    LineRenderer* aim = nullptr;
};

TEST_F(LineRendererTest, PointsWidthsAndMaterialComeFromTheSceneFileAndSurviveACopy) {
    auto check = [](const LineRenderer& line) {
        ASSERT_EQ(line.PositionCount(), 2);
        EXPECT_TRUE(Near(line.GetPosition(1), Vector3(1, 2, 3)));
        EXPECT_FALSE(line.UseWorldSpace);
        EXPECT_FLOAT_EQ(line.StartWidth, 0.2f);
        EXPECT_FLOAT_EQ(line.EndWidth, 0.1f);
        EXPECT_EQ(line.material.color, Color(1, 0, 0, 128 / 255.0f));
        EXPECT_TRUE(Near(line.material.textureOffset, Vector2(0.5f, 0)));
        EXPECT_TRUE(Near(line.material.textureScale, Vector2(2, 1)));
        EXPECT_TRUE(line.material.transparent);
    };
    check(*aim);
    // The copy goes through the same checks before the original is changed below.
    check(Instantiate(*aim));

    // Local points follow the object; world points do not.
    EXPECT_TRUE(Near(aim->WorldPosition(1), Vector3(11, 2, 3)));
    // The two readings differ by 10 in x, which is what the object's own placement adds to a local
    // point.
    aim->UseWorldSpace = true;
    EXPECT_TRUE(Near(aim->WorldPosition(1), Vector3(1, 2, 3)));
}

TEST_F(LineRendererTest, PointsAreSetByIndexWithinTheirCount) {
    aim->SetPositionCount(3);
    EXPECT_TRUE(Near(aim->GetPosition(1), Vector3(1, 2, 3))) << "the first points are kept";
    EXPECT_TRUE(Near(aim->GetPosition(2), Vector3::Zero()));
    aim->SetPosition(2, {4, 5, 6});
    EXPECT_TRUE(Near(aim->GetPosition(2), Vector3(4, 5, 6)));

    // With three points the last valid index is 2, so this is the first bad one.
    aim->SetPosition(3, {7, 7, 7});
    EXPECT_TRUE(world.Log().Contains("LineRenderer on 'Aim': SetPosition(3) out of range: the line has 3 points"));
    EXPECT_EQ(aim->PositionCount(), 3);

    aim->SetPositionCount(1);
    EXPECT_EQ(aim->PositionCount(), 1);
    EXPECT_TRUE(Near(aim->GetPosition(0), Vector3::Zero()));
}

}  // namespace
}  // namespace engine
