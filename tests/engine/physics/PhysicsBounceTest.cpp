// Fast balls against walls and flippers: no tunnelling, and the bounce the materials ask for.
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

class PhysicsBounceTest : public PhysicsFixture {};

struct WallCase {
    const char* name;
    bool meshWall;
    float angleDegrees;  // from the wall's normal
    float ballBounce, wallBounce;
    PhysicMaterialCombine combine;
    float expectedRestitution;
};

void PrintTo(const WallCase& c, std::ostream* out) { *out << c.name; }

class PhysicsWallTest : public PhysicsBounceTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(PhysicsWallTest, BallAt120NeverPassesAHalfUnitWallAndBouncesAsTheMaterialsSay) {
    const WallCase& c = GetParam();
    // The wall's front face is at z = 9.75.
    SceneObject* wall;
    if (c.meshWall) {
        wall = &Object("Wall", {0, 0, 10});
        wall->GetTransform().SetLocalScale({40, 40, 0.5f});
        wall->AddComponent<MeshCollider>();  // the built-in box, as triangles
    } else {
        wall = &Box("Wall", {0, 0, 10}, {40, 40, 0.5f});
    }
    float angle = c.angleDegrees * 3.14159265f / 180.0f;
    Vector3 velocity = Vector3(std::sin(angle), 0, std::cos(angle)) * 120.0f;
    SceneObject& ball = Ball("Ball", {0, 0, 0}, velocity);
    SetBounce(ball, c.ballBounce, c.combine, 0);
    SetBounce(*wall, c.wallBounce, PhysicMaterialCombine::Average, 0);

    float deepest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        deepest = std::max(deepest, Position(ball).z);
    }
    EXPECT_LT(deepest, 10.0f) << "the ball's centre never reaches the wall's middle";
    Vector3 after = Body(ball).Velocity();
    EXPECT_NEAR(after.z, -velocity.z * c.expectedRestitution, 0.03f * velocity.z + 0.5f);
    EXPECT_NEAR(after.x, velocity.x, 0.5f) << "no friction: the sideways speed stays";
    EXPECT_LE(Position(ball).z, 9.26f) << "at rest on the face, or on its way back";
}

INSTANTIATE_TEST_SUITE_P(
    Walls, PhysicsWallTest,
    ::testing::Values(WallCase{"BoxMaximum", false, 0, 0.64f, 0.0f, PhysicMaterialCombine::Maximum, 0.64f},
                      WallCase{"BoxAverage", false, 0, 0.8f, 0.4f, PhysicMaterialCombine::Average, 0.6f},
                      WallCase{"BoxMultiplyAt45", false, 45, 0.8f, 0.9f, PhysicMaterialCombine::Multiply, 0.72f},
                      WallCase{"MeshMaximumAt45", true, 45, 0.64f, 0.0f, PhysicMaterialCombine::Maximum, 0.64f},
                      WallCase{"MeshDead", true, 0, 0.0f, 0.0f, PhysicMaterialCombine::Average, 0.0f}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsBounceTest, FlipperSwungByMoveRotationStrikesARestingBallWithItsSurfaceSpeed) {
    // A 3-unit flipper along +X from its pivot; turning about +Y sweeps +X towards -Z.
    SceneObject& flipper = Object("Flipper", {0, 0, 0});
    Rigidbody& paddle = *flipper.AddComponent<Rigidbody>();
    paddle.SetIsKinematic(true);
    auto* blade = flipper.AddComponent<BoxCollider>();
    blade->SetCenter({1.5f, 0, 0});
    blade->SetSize({3, 0.5f, 0.5f});
    SceneObject& ball = Ball("Ball", {2.5f, 0, -1.0f});

    // 60 degrees in 0.05 s: 20.9 rad/s, 52 units per second at the ball's distance.
    constexpr int swingSteps = 25;
    float speedAtBall = (60.0f * 3.14159265f / 180.0f) / (swingSteps * Step) * 2.5f;
    for (int i = 1; i <= swingSteps; ++i) {
        paddle.MoveRotation(Quaternion::Euler(0, 60.0f * static_cast<float>(i) / swingSteps, 0));
        Steps(1);
    }
    Steps(10);
    Vector3 velocity = Body(ball).Velocity();
    EXPECT_GT(velocity.Magnitude(), 0.8f * speedAtBall);
    EXPECT_LT(velocity.z, 0.0f) << "driven away, in front of the blade";
    Vector3 offset = Position(ball);
    Vector3 bladeDirection = paddle.Rotation() * Vector3::Right();
    EXPECT_GT(Vector3::Cross(bladeDirection, offset).y, 0.0f) << "still on the side the blade swept towards";
    EXPECT_TRUE(testing::SameRotation(flipper.GetTransform().Rotation(), Quaternion::Euler(0, 60, 0)))
        << "the flipper's transform follows its moves";
    EXPECT_GE(Recorder(ball).Count("CollisionEnter Flipper"), 1);
}

// Bullet's island passes visit the dynamic bodies alone, told apart by flags kept in the world's
// order; objects leaving the world move its last ones into their places, and a body switching
// kind leaves and enters again. Every dynamic ball must still bounce off the wall.
TEST_F(PhysicsBounceTest, BallsStillBounceAfterObjectsLeaveTheWorldAndBodiesSwitchKind) {
    std::vector<SceneObject*> leaving;
    for (int i = 0; i < 3; ++i) {
        leaving.push_back(&Soldier("Soldier" + std::to_string(i), {20.0f + 3.0f * i, 0, 0}));
        leaving.push_back(&Box("Post" + std::to_string(i), {20.0f + 3.0f * i, 0, 5}, {1, 1, 1}));
    }
    Box("Wall", {0, 0, 10}, {40, 40, 0.5f});
    std::vector<SceneObject*> balls;
    for (int i = 0; i < 3; ++i) balls.push_back(&Ball("Ball" + std::to_string(i), {-4.0f + 4.0f * i, 0, 0}));
    Steps(2);
    for (SceneObject* object : leaving) object->SetActive(false);
    Body(*balls[1]).SetIsKinematic(true);
    Steps(2);
    Body(*balls[1]).SetIsKinematic(false);
    for (SceneObject* ball : balls) {
        SetBounce(*ball, 1, PhysicMaterialCombine::Maximum, 0);
        Body(*ball).SetVelocity({0, 0, 20});
    }
    Steps(250);  // to the wall's face at z = 9.75 and back
    for (SceneObject* ball : balls) {
        EXPECT_LT(Position(*ball).z, 9.0f) << ball->Name();
        EXPECT_LT(Body(*ball).Velocity().z, 0.0f) << ball->Name();
    }
}

}  // namespace
}  // namespace engine
