// Bumpers: the ball's exit speed and direction, the shockwave, and the destruction.
#include "engine/fx/HitFlash.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameplayConfiguration.h"
#include "game/table/Bumper.h"
#include "tests/game/table/TableFixture.h"

#include <cmath>

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

// A boss stand-in that writes down its reactions.
class RecordingBoss : public Unit {
public:
    // One string for both reactions, so a comparison checks their order and number as well as the
    // HP at the time of each call.
    std::string calls;
    void OnHPLost() override { calls += "lost(" + std::to_string(HP) + ")"; }
    void OnZeroHP() override { calls += "zero(" + std::to_string(HP) + ")"; }
};

class BumperTest : public TableFixture {
protected:
    Bumper& MakeBumper(const Vector3& position, int32_t hp = 10) {
        SceneObject& object = Object("Bumper", position);
        object.AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
        auto* bumper = object.AddComponent<Bumper>();
        bumper->HP = hp;
        return *bumper;
    }

    RecordingBoss& Boss(const Vector3& position, int32_t hp) {
        SceneObject& object = Object("Boss", position);
        object.SetTag(Tags::BOSS);
        // A trigger does not block anything, so a ball can fly through a boss on its way to the
        // bumper.
        object.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        auto* boss = object.AddComponent<RecordingBoss>();
        boss->HP = hp;
        return *boss;
    }

    static float BumperVelocity() { return GameplayConfiguration::instance()->BumperVelocity; }
};

struct HitCase {
    const char* name;
    Vector3 start;     // relative to the bumper
    Vector3 velocity;  // aimed at or past the bumper
};

// Combines the helpers of BumperTest with a HitCase parameter; each case runs as a test of its
// own.
class BumperExitTest : public BumperTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BumperExitTest, TheBallLeavesAtBumperVelocityAlongTheLineFromTheCentreThroughTheBall) {
    const Vector3 centre(2, 0.75f, 10);
    MakeBumper(centre);
    SceneObject& ball = Ball(centre + GetParam().start, GetParam().velocity);
    // Stops on the frame of the first hit, so the velocity is read before later movement can
    // change it. The slowest ball has at most 2 units to cover at 2 per second, well within 120
    // frames.
    for (int i = 0; i < 120 && Count("bumperHits") == 0; ++i) world.Frame();
    ASSERT_EQ(Count("bumperHits"), 1);

    const Vector3 velocity = Body(ball).Velocity();
    EXPECT_NEAR(velocity.Magnitude(), BumperVelocity(), 0.001f);
    const Vector3 away = (Body(ball).Position() - centre).Normalized();
    // Both vectors have length 1, so the dot product is the cosine of the angle between them. A
    // tolerance of 0.01 allows about 8 degrees, room for the ball's travel within the frame.
    EXPECT_NEAR(Vector3::Dot(velocity.Normalized(), away), 1.0f, 0.01f);
}

// The fast ball covers 2 units a frame, the bumper's whole diameter, and must still be caught. The
// glancing one passes 1.2 from the centre, outside the bumper's radius of 1, and touches only
// through its own size. The names become part of the test names, so they may hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Hits, BumperExitTest,
    ::testing::Values(HitCase{"SlowHeadOn", {0, 0, -3}, {0, 0, 2}}, HitCase{"FastHeadOn", {0, 0, -6}, {0, 0, 120}},
                      HitCase{"GlancingFromTheSide", {-6, 0, -1.2f}, {40, 0, 0}},
                      HitCase{"FromAbove", {3, 0, 3}, {-15, 0, -15}}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(BumperTest, AHitsShockwaveCostsBossesTenPushesFreeBodiesButNotOtherBalls) {
    const Vector3 centre(0, 0.75f, 0);
    MakeBumper(centre);
    RecordingBoss& weak = Boss({2, 0.75f, 0}, 5);
    RecordingBoss& strong = Boss({-2, 0.75f, 0}, 30);
    RecordingBoss& far = Boss({20, 0.75f, 0}, 30);
    SceneObject& crate = Object("Crate", {0, 0.75f, 3});
    crate.AddComponent<engine::Rigidbody>();
    crate.AddComponent<engine::BoxCollider>();
    SceneObject& otherBall = Ball({0, 0.75f, -3});
    // The ball that makes the hit; it passes through the strong boss at x -2 on its way.
    Ball({-4, 0.75f, 0}, {20, 0, 0});
    for (int i = 0; i < 60 && Count("bumperHits") == 0; ++i) world.Frame();
    ASSERT_EQ(Count("bumperHits"), 1);
    world.Frame();

    // The wave takes 10 from each boss in reach: 5 becomes -5, which reports the loss first and
    // then zero HP, and 30 becomes 20. The boss 20 units away feels nothing.
    EXPECT_EQ(weak.calls, "lost(-5)zero(-5)");
    EXPECT_EQ(strong.calls, "lost(20)");
    EXPECT_EQ(far.calls, "");
    EXPECT_GT(Body(crate).Velocity().z, 0.1f) << "pushed away from the bumper";
    // It lies as near to the bumper as the crate does, 3 units, so it is being a ball and not the
    // distance that spares it.
    EXPECT_EQ(Body(otherBall).Velocity(), Vector3::Zero());
}

TEST_F(BumperTest, ABumperIsABuildingAndItsLastHitPointsSendALastShockwaveAndRemoveIt) {
    Bumper& bumper = MakeBumper({0, 0.75f, 0}, 2);
    RecordingBoss& boss = Boss({2, 0.75f, 0}, 30);
    EXPECT_TRUE(bumper.IsBuilding);
    // A Ref turns false once the object is destroyed; the bumper reference must not be used after
    // that.
    engine::Ref<SceneObject> object = &bumper.GetSceneObject();

    // Hit directly, without a ball. With 1 of 2 hit points left there is no shockwave, so the
    // boss's loss further down comes from the destruction alone.
    bumper.OnHit(1);
    world.Frame();
    EXPECT_TRUE(object);
    EXPECT_EQ(boss.calls, "");
    bumper.OnHit(1);
    world.Frame();
    EXPECT_FALSE(object);
    EXPECT_EQ(boss.calls, "lost(20)");
}

TEST_F(BumperTest, AHitPopsAndFlashesTheVisualWhichSettlesOnItsRestScaleAndColour) {
    Bumper& bumper = MakeBumper({0, 0.75f, 0});
    const engine::Color red(0.9f, 0.2f, 0.2f, 1);
    auto* body = bumper.GetSceneObject().AddComponent<engine::MeshRenderer>();
    body->material.color = red;
    bumper.GetSceneObject().AddComponent<engine::HitFlash>();  // on the visual (the bumper itself here)
    world.Frame();
    bumper.VisualOnHit();
    EXPECT_EQ(body->material.color, engine::Color::White()) << "the flash is bright at once";
    // Both start outside the expected range, so the first frame replaces them.
    float smallest = 10, largest = 0;
    for (int i = 0; i < 20; ++i) {
        world.Frame();
        const Vector3 scale = bumper.GetTransform().LocalScale();
        smallest = std::min(smallest, scale.x);
        largest = std::max(largest, scale.x);
        // The height swells by 0.25 for each 0.35 of width: at a width of 1.35 the height is 1.25.
        EXPECT_NEAR(scale.y - 1, (scale.x - 1) * 0.25f / 0.35f, 1e-4f) << "flatter than wide";
    }
    EXPECT_GE(smallest, 1.0f - 1e-5f) << "it only swells";
    EXPECT_GT(largest, 1.2f);
    // Exact, not near: the scale must land on its rest value, or repeated hits could slowly change
    // the bumper's size.
    EXPECT_EQ(bumper.GetTransform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(body->material.color, red);
}

}  // namespace
}  // namespace game
