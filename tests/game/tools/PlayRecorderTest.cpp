// The play recorder in a headless world: it samples the tracked balls at its fixed rate, keeps
// their strikes but not the floor under them, and saves one record per level where it was told.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/tools/BallTracker.h"
#include "game/tools/PlayRecorder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Vector3;

class PlayRecorderTest : public ::testing::Test {
protected:
    PlayRecorderTest()
        : file(world.DataFolder() / "runs" / "play.json"),
          recorder(*world.Engine().AddSystem(
              std::make_unique<PlayRecorder>(world.Engine(), PlayRecorder::Destination::File, file))) {
        recorder.SceneLoaded(world.ActiveScene());  // the scene was loaded before the recorder came
    }

    BallTracker& TrackedObject(const Vector3& position) {
        engine::SceneObject& ball = world.CreateObject("Ball");
        ball.GetTransform().SetPosition(position);
        return *ball.AddComponent<BallTracker>();
    }

    testing_support::TestWorld world;
    fs::path file;
    PlayRecorder& recorder;
};

TEST_F(PlayRecorderTest, SamplesEveryTrackedBallFiftyTimesASecondUntilItIsDisabled) {
    TrackedObject({1, 0.5f, 2});
    BallTracker& second = TrackedObject({-3, 0.5f, 7});
    world.Frame(120);  // 2 s
    const auto& positions = recorder.Current().BallPositions;
    ASSERT_NEAR(static_cast<double>(positions.size()), 200, 2);
    EXPECT_EQ(positions[0], Vector3(1, 0.5f, 2));
    EXPECT_EQ(positions[1], Vector3(-3, 0.5f, 7));
    const size_t before = positions.size();
    second.SetEnabled(false);
    world.Frame(60);
    EXPECT_NEAR(static_cast<double>(positions.size() - before), 50, 1);
    EXPECT_EQ(positions.back(), Vector3(1, 0.5f, 2));
}

TEST_F(PlayRecorderTest, KeepsWhereTheBallStrikesAWallButNotTheFloorItRollsOn) {
    engine::SceneObject& floor = world.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    engine::SceneObject& wall = world.CreateObject("Wall");
    wall.GetTransform().SetPosition({5.5f, 1, 0});
    wall.AddComponent<engine::BoxCollider>()->SetSize({1, 2, 10});
    BallTracker& ball = TrackedObject({0, 0.6f, 0});
    ball.GetSceneObject().AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    ball.GetSceneObject().AddComponent<engine::Rigidbody>()->SetVelocity({8, 0, 0});
    world.RunSeconds(1.5);
    const auto& collisions = recorder.Current().BallCollisions;
    ASSERT_FALSE(collisions.empty());
    for (const Vector3& point : collisions) EXPECT_NEAR(point.x, 5, 0.1) << point;  // the wall's face
}

TEST_F(PlayRecorderTest, SavesOneRecordPerLevelAndNoneForALevelWithoutABall) {
    TrackedObject({2, 0.5f, 3});
    world.Frame(30);
    const SerializedLevelData played = recorder.Current();
    ASSERT_TRUE(recorder.Finish());
    SerializedLevelData saved = SerializedLevelData::Read(file);
    EXPECT_EQ(saved.LevelName, world.ActiveScene().Name());
    EXPECT_EQ(saved.BallPositions, played.BallPositions);
    EXPECT_EQ(recorder.Current().BallPositions.size(), 0u);

    // Later levels of the run go beside the first.
    recorder.SceneLoaded(world.ActiveScene());
    world.Frame(30);
    recorder.SceneUnloading(world.ActiveScene());
    ASSERT_EQ(recorder.Written().size(), 2u);
    EXPECT_EQ(recorder.Written()[1], world.DataFolder() / "runs" / "play-2.json");
    EXPECT_TRUE(fs::is_regular_file(recorder.Written()[1]));

    // Finished, nothing is recorded until the next level; a level with no ball writes nothing.
    world.Frame(30);
    EXPECT_TRUE(recorder.Finish());
    world.ActiveScene().Roots().front()->GetSceneObject().SetActive(false);
    recorder.SceneLoaded(world.ActiveScene());
    world.Frame(30);
    EXPECT_TRUE(recorder.Finish());
    EXPECT_EQ(recorder.Written().size(), 2u);
}

}  // namespace
}  // namespace game
