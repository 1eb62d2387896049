// Tunnels: full and short runs, the one-way rule, the closed ends, and the entry direction test
// shared with teleports.
#include "engine/math/BezierPath.h"
#include "engine/math/Quaternion.h"
#include "game/table/EntryDirection.h"
#include "game/table/TableElements.h"
#include "game/table/Tunel.h"
#include "game/table/TunelTrigger.h"
#include "tests/game/table/TableFixture.h"

#include <algorithm>
#include <map>
#include <string>

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Both the path's length and the z of its far end, because the path starts at z = 0. Shares and
// exit positions below are worked out from it.
constexpr float LENGTH = 20;

// MakeTunel builds the one tunnel of a test and keeps it in the fixture. The helpers below it
// judge a run from outside: a ball counts as inside while its body is kinematic and as free once
// it is dynamic again.
class TunelTest : public TableFixture {
protected:
    // A straight tunnel along +Z from the origin: In at z = 0 (out of it is -Z), Out at z = 20.
    Tunel& MakeTunel(bool twoDirections = true) {
        SceneObject& object = world.CreateObject("Tunel");
        // The object stays inactive while it is put together, so the tunnel comes alive with its
        // path, settings and both ends already in place.
        object.SetActive(false);
        tunel = object.AddComponent<Tunel>();
        tunel->bezierPath = engine::BezierPath::FromAnchors({{0, 0.75f, 0}, {0, 0.75f, LENGTH}});
        tunel->end = engine::EndOfPathInstruction::Stop;
        tunel->twoDirections = twoDirections;
        tunel->outForce = 10;
        tunel->tunelReactivateTime = 1;
        // Each trigger sits one unit beyond its end of the path. A yaw of 90 turns the marker's
        // right to -Z and a yaw of -90 turns it to +Z, so both point out of the tunnel, and a ball
        // must move towards the marker's left to be let in.
        tunel->tunelInSpawnTransform = &End(object, TunelDirection::In, -1.0f, 90);
        tunel->tunelOutSpawnTransform = &End(object, TunelDirection::Out, LENGTH + 1.0f, -90);
        object.SetActive(true);
        return *tunel;
    }

    // The end joins the inactive tunnel before its TunelTrigger is added, so direction, collider
    // and marker are set before MakeTunel activates them. The names given here come back as
    // "Tunel/In" and "Tunel/Out" in EndCounts.
    TunelTrigger& End(SceneObject& parent, TunelDirection direction, float z, float markerYaw) {
        SceneObject& end = Trigger(direction == TunelDirection::In ? "In" : "Out", {0, 0.75f, z}, {2, 2, 1});
        end.GetTransform().SetParent(&parent.GetTransform(), true);
        SceneObject& marker = world.CreateObject("Marker");
        marker.GetTransform().SetParent(&end.GetTransform(), false);
        marker.GetTransform().SetEulerAngles({0, markerYaw, 0});
        auto* trigger = end.AddComponent<TunelTrigger>();
        trigger->tunelDirection = direction;
        trigger->coll = end.GetComponent<engine::BoxCollider>();
        trigger->tunelTriggerDirecion = &marker.GetTransform();
        return *trigger;
    }

    /// Runs until the ball is free again, returning the furthest z it reached.
    float RunUntilOut(SceneObject& ball, double limit = 3) {
        // Lower than any z these tests use, so the first frame replaces it.
        float furthest = -100;
        const double end = world.GameTime() + limit;
        // A ball on its way to the tunnel is not kinematic either. Without this latch the loop
        // would stop on its first frame, before the ball had gone in.
        bool entered = false;
        while (world.GameTime() < end) {
            world.Frame();
            furthest = std::max(furthest, Position(ball).z);
            entered = entered || Body(ball).IsKinematic();
            if (entered && !Body(ball).IsKinematic()) break;
        }
        // This catches a ball that missed the tunnel. One still inside when the limit runs out is
        // left to the caller's checks of position and velocity.
        EXPECT_TRUE(entered);
        return furthest;
    }

    /// Frames until the tunnel takes the ball (at most two seconds).
    bool Enters(SceneObject& ball) {
        // 120 frames at 60 a second are the two seconds. The state is tested before each frame, so
        // a ball already inside costs none.
        for (int i = 0; i < 120 && !Body(ball).IsKinematic(); ++i) world.Frame();
        return Body(ball).IsKinematic();
    }

    /// The run summary's count of each tunnel end the ball can enter by.
    std::map<std::string, long> EndCounts() {
        // Tests compare the whole map, so an end that is listed but should not be fails them just
        // as a wrong count does.
        std::map<std::string, long> counts;
        for (const TableElements::Element& end : world.Engine().GetSystem<TableElements>()->Elements())
            counts[end.name] = end.count;
        return counts;
    }

    // True when both colliders are enabled. A false result therefore means that at least one end
    // is closed, not that both are.
    bool EndsOpen() {
        return tunel->tunelInSpawnTransform->coll->Enabled() && tunel->tunelOutSpawnTransform->coll->Enabled();
    }

    // Set by MakeTunel, which has to run before EndsOpen reads it.
    Tunel* tunel = nullptr;
};

TEST_F(TunelTest, AFastBallRunsTheWholePathAtItsEntrySpeedAndIsKickedOutOfTheFarEnd) {
    MakeTunel();
    SceneObject& ball = Ball({0, 0.75f, -3}, {0, 0, 60});
    ASSERT_TRUE(Enters(ball));
    EXPECT_TRUE(world.Log().Contains("Tunel In. Ball velocity: 60"));
    EXPECT_FALSE(EndsOpen());
    // Taken as the starting point because the ball is caught on a frame boundary, not at a fixed
    // z. From here 0.2 s at 60 units a second makes 12, and the tolerance leaves room for more
    // than a frame's travel of 1.
    const float enteredAt = Position(ball).z;
    world.RunSeconds(0.2);
    EXPECT_NEAR(Position(ball).z - enteredAt, 12.0f, 1.5f);

    RunUntilOut(ball);
    EXPECT_GT(Position(ball).z, LENGTH - 0.5f);
    EXPECT_NEAR(Body(ball).Velocity().z, 10.0f, 0.5f) << "the exit impulse, from rest";
    EXPECT_FALSE(EndsOpen());
    // Just past the reactivate time of 1 s, counted from the exit. The check before it shows that
    // the ends are still closed when the ball comes out.
    world.RunSeconds(1.05);
    EXPECT_TRUE(EndsOpen());
    EXPECT_EQ(Count("tunnelRuns"), 1);
    EXPECT_EQ(EndCounts(), (std::map<std::string, long>{{"Tunel/In", 1}, {"Tunel/Out", 0}}));
}

// An entry speed too low for a full run, and how far up the path it should carry the ball.
struct ShortCase {
    float speed;
    float share;  // of the path's length
};

class TunelShortTest : public TunelTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(TunelShortTest, ASlowBallClimbsAShareOfThePathAndRollsBackOutWithNoImpulse) {
    MakeTunel();
    SceneObject& ball = Ball({0, 0.75f, -1.5f}, {0, 0, GetParam().speed});
    // The path is straight and starts at z = 0, so the furthest z is the share times the length:
    // 0.165 * 20 = 3.3 for a speed of 25.
    const float furthest = RunUntilOut(ball);
    EXPECT_NEAR(furthest, GetParam().share * LENGTH, 0.1f);
    // Back at the end it came in by and almost at rest, where a full run would leave with a speed
    // of about 10.
    EXPECT_LT(Position(ball).z, 0.5f);
    EXPECT_LT(Body(ball).Velocity().Magnitude(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TunelShortTest,
                         ::testing::Values(ShortCase{25, 0.165f}, ShortCase{50, 0.3f}, ShortCase{10, 0.066f}));

TEST_F(TunelTest, BothWaysWorkUnlessTheTunnelIsOneWay) {
    MakeTunel(false);
    // From z = 23 the ball covers 12 units in 0.2 s and ends near z = 11, well past the Out
    // trigger at 21 and below the limit of 15.
    SceneObject& ball = Ball({0, 0.75f, LENGTH + 3}, {0, 0, -60});
    world.RunSeconds(0.2);
    EXPECT_FALSE(Body(ball).IsKinematic());
    EXPECT_LT(Position(ball).z, LENGTH - 5);
    EXPECT_EQ(Count("tunnelRuns"), 0);
    EXPECT_EQ(EndCounts(), (std::map<std::string, long>{{"Tunel/In", 0}})) << "a one-way tunnel is entered only at In";
}

TEST_F(TunelTest, ABallEnteringTheOutEndRunsBackToTheInEnd) {
    MakeTunel(true);
    SceneObject& ball = Ball({0, 0.75f, LENGTH + 3}, {0, 0, -60});
    ASSERT_TRUE(Enters(ball));
    // The ball moves at -60 along z, and the log gives its speed without the sign.
    EXPECT_TRUE(world.Log().Contains("Tunel Out. Ball velocity: 60"));
    EXPECT_EQ(EndCounts(), (std::map<std::string, long>{{"Tunel/In", 0}, {"Tunel/Out", 1}}));
    RunUntilOut(ball);
    EXPECT_LT(Position(ball).z, 0.5f);
    // The kick follows the In marker's right, which is -Z, so the same force of 10 shows up with a
    // negative sign.
    EXPECT_NEAR(Body(ball).Velocity().z, -10.0f, 0.5f);
}

TEST_F(TunelTest, TheLogGivesTheEntrySpeedInPlainDecimals) {
    MakeTunel();
    // 52.5 is exact in a float, so the expected text has no rounding to allow for.
    SceneObject& ball = Ball({0, 0.75f, -3}, {0, 0, 52.5f});
    ASSERT_TRUE(Enters(ball));
    EXPECT_TRUE(world.Log().Contains("Tunel In. Ball velocity: 52.5"));
}

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
struct DirectionCase {
    const char* name;
    Vector3 velocity;
    bool accepted;
};

class EntryDirectionTest : public TableFixture, public ::testing::WithParamInterface<DirectionCase> {};

// The marker's right is +X, so a ball is let in moving towards -X.
TEST_P(EntryDirectionTest, ABallIsLetInWithinHalfTheAcceptedAngleOfTheMarkersLeft) {
    SceneObject& marker = Object("Marker", {});
    SceneObject& ball = Ball({0, 0, 0}, GetParam().velocity);
    world.Frame();
    // 90 is the full width of the accepted angle, which leaves 45 degrees to either side of the
    // marker's left.
    EXPECT_EQ(EntryDirection::IsAccepted(Body(ball), marker.GetTransform(), 90), GetParam().accepted);
}

// The angle off -X comes from z over x: 0.966 is the tangent of 44 degrees and 1.036 that of 46,
// one degree to each side of the limit. A ball at rest has no direction and is refused.
INSTANTIATE_TEST_SUITE_P(
    Directions, EntryDirectionTest,
    ::testing::Values(DirectionCase{"StraightIn", {-5, 0, 0}, true}, DirectionCase{"At44Degrees", {-1, 0, 0.966f}, true},
                      DirectionCase{"At46Degrees", {-1, 0, 1.036f}, false}, DirectionCase{"Across", {0, 0, 5}, false},
                      DirectionCase{"Outwards", {5, 0, 0}, false}, DirectionCase{"AtRest", {0, 0, 0}, false}),
    [](const ::testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
