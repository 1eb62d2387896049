/*
 * Drives the slingshot with simulated pointer events on a TableRig and checks where the ball is
 * held, how fast it leaves on release, and what else changes with it: the aim vector, the panel,
 * two messages, the sounds and the visual. The fixture waits for the first ball, so its tests
 * begin with a kinematic ball at Rest, while the table-driven tests build a new rig for each case
 * because a throw uses up the waiting ball. A Drag whose last argument is false leaves the pointer
 * down, so the held ball can be examined before an Up event releases it.
 */
#include "engine/fx/LineRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/table/BallThrow.h"
#include "game/table/BallThrowVisual.h"
#include "game/table/BallsManager.h"
#include "game/table/InputManager.h"
#include "tests/game/table/TableRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

constexpr Vector3 Rest = TableRig::SpawnPoint;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

// A released ball has already flown the rest of its first frame, slowed a little by its drag.
constexpr float AfterOneFrame = 0.2f;

// Records the slingshot's two events.
class ThrowEvents {
public:
    ThrowEvents() {
        // The lambdas capture this, so the object must stay at one address while it is registered.
        // The numbers 1 and 2 tell its two callbacks apart.
        Messenger<bool>::AddListener(Message::OnBallThrow, Callback<bool>(this, 1, [this](bool ready) { ready_.push_back(ready); }));
        Messenger<>::AddListener(Message::OnBallThrowed, Callback<>(this, 2, [this] { ++throwed; }));
    }
    // Removal passes empty lambdas: a listener is matched by owner and number, not by its
    // function, so these must repeat the pairs used in the constructor. Without removal the static
    // messenger would keep calling into a destroyed object in later cases and tests.
    ~ThrowEvents() {
        Messenger<bool>::RemoveListener(Message::OnBallThrow, Callback<bool>(this, 1, [](bool) {}));
        Messenger<>::RemoveListener(Message::OnBallThrowed, Callback<>(this, 2, [] {}));
    }
    const std::vector<bool>& Ready() const { return ready_; }
    int throwed = 0;

private:
    std::vector<bool> ready_;
};

class BallThrowTest : public ::testing::Test {
protected:
    BallThrowTest() : ball(rig.WaitForFirstBall()), body(ball.GetComponent<Rigidbody>()) {}

    Vector3 BallPosition() const { return ball.GetTransform().Position(); }

    // Declared first because members are initialised in declaration order, and both ball and body
    // come from the rig.
    TableRig rig;
    SceneObject& ball;
    Rigidbody* body;
};

TEST(BallThrowDragTest, DraggedBallStaysInsideTheRectangleBehindItsRestPoint) {
    struct Case {
        const char* name;
        // Measured from the point where the pointer went down, whereas ballOffset is measured from
        // Rest.
        Vector3 pointerOffset;
        Vector3 ballOffset;
    };
    // The two axes are clamped separately, x to 4 either way and z to between 5 back and 0.
    // Sideways right 6 with 1 back therefore gives 4 and 1, not a shortened vector in the same
    // direction.
    const Case cases[] = {
        {"straight down 10: 5 back", {0, 0, -10}, {0, 0, -5}},
        {"up the table: kept at rest z", {0, 0, 4}, {0, 0, 0}},
        {"sideways right 6: 4 right", {6, 0, -1}, {4, 0, -1}},
        {"sideways left 6: 4 left", {-6, 0, -2}, {-4, 0, -2}},
        {"inside the rectangle: followed", {1.5f, 0, -2.5f}, {1.5f, 0, -2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableRig rig;
        SceneObject& ball = rig.WaitForFirstBall();
        Vector3 down = Rest + Vector3(0, 0, -2);  // the finger need not start on the ball
        // The ball copies the pointer's travel since the press, not its position. In the last case
        // the pointer ends 4.5 behind Rest, 2 from the press and 2.5 from the drag, and the ball
        // stands just 2.5 behind.
        rig.Drag(down, {down + Vector3(0, 0, -0.5f), down + c.pointerOffset}, false);
        ExpectNear(ball.GetTransform().Position(), Rest + c.ballOffset);
        EXPECT_TRUE(ball.GetComponent<Rigidbody>()->IsKinematic());
    }
}

TEST_F(BallThrowTest, FullStraightPullThrowsAtNinetyUpTheTable) {
    ThrowEvents events;
    Vector3 down = Rest;
    rig.Drag(down, {down + Vector3(0, 0, -2), down + Vector3(0, 0, -7)}, false);
    // The pointer went back 7 but the pull stops at 5, and that full pull is an aim vector of
    // length 30.
    ExpectNear(rig.ballThrow->ThrowVector, {0, 0, 30});
    ExpectNear(BallPosition(), Rest + Vector3(0, 0, -5));

    // Released exactly where the last move ended, so the pull checked above is the one thrown:
    // full strength, 1 times 90.
    rig.Pointer(engine::PointerPhase::Up, down + Vector3(0, 0, -7));
    EXPECT_FALSE(body->IsKinematic());
    ExpectNear(body->Velocity(), {0, 0, 90}, AfterOneFrame);
    EXPECT_FALSE(rig.balls->newBall);
    EXPECT_FALSE(rig.input->IsThrowBall);
    EXPECT_FALSE(rig.throwPanel->ActiveSelf());
    EXPECT_EQ(rig.ballThrow->ThrowVector, Vector3::Zero());
    // The recorder was made after the ball was already waiting, so it holds what this drag and
    // release sent and nothing earlier.
    EXPECT_EQ(events.Ready(), std::vector<bool>{false});
    EXPECT_EQ(events.throwed, 1);
    EXPECT_EQ(rig.PlayedCount("sling_pull"), 1);
    EXPECT_EQ(rig.PlayedCount("sling_release"), 1);
}

TEST_F(BallThrowTest, ThrowFollowsTheLineFromThePulledBallToItsRestPoint) {
    // Pulled back 3 and 4 to the left: the aim points right and up the table, at 0.6 of the pull.
    rig.Drag(Rest, {Rest + Vector3(-1, 0, -1), Rest + Vector3(-4, 0, -3)});
    // The ball is held at 4 left and 3 back, 5 from Rest, which gives the direction (0.8, 0, 0.6).
    // Strength counts the backward part alone, 3 of 5, so the speed is 54 and the velocity about
    // (43.2, 0, 32.4).
    ExpectNear(body->Velocity(), Vector3(0.8f, 0, 0.6f) * (0.6f * 90), AfterOneFrame);
}

TEST_F(BallThrowTest, TouchWithoutDragThrowsNothing) {
    ThrowEvents events;
    rig.Pointer(engine::PointerPhase::Down, Rest);
    // At 30 pixels to a unit on the floor this is under a tenth of a unit on each axis, too little
    // to count as a drag.
    rig.PointerAtPixel(engine::PointerPhase::Move, TableRig::ScreenPoint(Rest) + engine::Vector2(2, -2));
    rig.Pointer(engine::PointerPhase::Up, Rest);

    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(rig.balls->newBall.Get(), &ball);
    EXPECT_TRUE(rig.throwPanel->ActiveSelf());
    EXPECT_TRUE(rig.input->IsThrowBall);
    EXPECT_TRUE(events.Ready().empty());
    EXPECT_EQ(events.throwed, 0);
    // Compared exactly, without a tolerance: the touch must leave no trace on the ball's position.
    EXPECT_EQ(BallPosition(), Rest);
}

// A release that would send the ball up the table slower than 5 units per second costs no ball:
// the ball goes back to its rest point and waits on the slingshot, and the panel stays up.
TEST(BallThrowIgnoredTest, AReleaseWithoutPullBackIsIgnoredAndTheBallStaysOnTheSlingshot) {
    struct Case {
        const char* name;
        Vector3 midway, end;
        bool thrown;
    };
    // The speed up the table decides, not the length of the pull. With 4 sideways and 0.2 back the
    // strength is 0.2 / 5 = 0.04, a speed of 3.6 of which about 0.18 points up the table, so
    // nothing is thrown. Straight back 0.4 gives 0.08 times 90 = 7.2, which passes the limit of 5.
    const Case cases[] = {
        {"back to the rest point", Rest + Vector3(0, 0, -3), Rest, false},
        {"only sideways", Rest + Vector3(2, 0, 0), Rest + Vector3(4, 0, 0), false},
        {"up the table", Rest + Vector3(0, 0, 2), Rest + Vector3(0, 0, 4), false},
        {"far sideways, a hair back", Rest + Vector3(4, 0, -0.1f), Rest + Vector3(4, 0, -0.2f), false},
        {"a short straight pull still throws", Rest + Vector3(0, 0, -0.2f), Rest + Vector3(0, 0, -0.4f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableRig rig;
        SceneObject& ball = rig.WaitForFirstBall();
        ThrowEvents events;
        rig.Drag(Rest, {c.midway, c.end});
        EXPECT_EQ(events.throwed, c.thrown ? 1 : 0);
        EXPECT_EQ(rig.throwPanel->ActiveSelf(), !c.thrown);
        EXPECT_EQ(rig.balls->newBall.Get() == &ball, !c.thrown);
        if (c.thrown) continue;
        EXPECT_TRUE(ball.GetComponent<Rigidbody>()->IsKinematic());
        EXPECT_EQ(ball.GetTransform().Position(), Rest);
        EXPECT_EQ(rig.ballThrow->ThrowVector, Vector3::Zero());
        EXPECT_EQ(rig.PlayedCount("sling_release"), 0);
        // The next drag throws as ever.
        rig.Drag(Rest, {Rest + Vector3(0, 0, -2), Rest + Vector3(0, 0, -4)});
        // Counted since the start of the case, so a total of 1 also shows that the ignored release
        // added nothing.
        EXPECT_EQ(events.throwed, 1);
        EXPECT_FALSE(ball.GetComponent<Rigidbody>()->IsKinematic());
    }
}

TEST_F(BallThrowTest, PullSoundPlaysOnceWhenThePointerFirstMovesMoreThanOneUnit) {
    Vector3 down = Rest + Vector3(0, 0, -1);
    rig.Drag(down, {down + Vector3(0, 0, -0.9f)}, false);
    EXPECT_EQ(rig.PlayedCount("sling_pull"), 0);
    // Up the table: the ball stays clamped at its rest point, the pointer moved 1.1.
    rig.Pointer(engine::PointerPhase::Move, down + Vector3(0, 0, 1.1f));
    EXPECT_EQ(rig.PlayedCount("sling_pull"), 1);
    ExpectNear(BallPosition(), Rest);
    // Still the same drag, so going further back does not play the sound a second time.
    rig.Pointer(engine::PointerPhase::Move, down + Vector3(0, 0, -4));
    EXPECT_EQ(rig.PlayedCount("sling_pull"), 1);
}

TEST_F(BallThrowTest, PointerOverNothingCountsAsTheWorldOrigin) {
    // Far off the floor (and the screen), a ray meets no collider.
    EXPECT_EQ(rig.ballThrow->GetWorldPos({5000, 5000, 0}), Vector3::Zero());
    // The picture's centre, pixel (270, 480), looks at the world origin. 60 pixels right and 90
    // down are 2 units right and 3 back.
    Vector3 onFloor = rig.ballThrow->GetWorldPos({270 + 60, 480 - 90, 0});
    EXPECT_NEAR(onFloor.x, 2, 1e-3);
    EXPECT_NEAR(onFloor.z, -3, 1e-3);
}

TEST_F(BallThrowTest, AimLineHidesAtReleaseWhileThePouchFollowsTheBallForAFifthOfASecond) {
    BallThrowVisual& visual = *rig.visual;
    EXPECT_TRUE(visual.Container->ActiveSelf());
    EXPECT_TRUE(visual.ThrowLine->Enabled());
    rig.Drag(Rest, {Rest + Vector3(0, 0, -1), Rest + Vector3(0, 0, -4)}, false);
    ExpectNear(visual.ThrowLine->GetPosition(1), rig.ballThrow->ThrowVector);
    // The pouch sits half a unit behind the ball, both while it is held and while it flies.
    ExpectNear(visual.Slingshot->GetTransform().Position(), BallPosition() + Vector3(0, 0, -0.5f));

    rig.Pointer(engine::PointerPhase::Up, Rest + Vector3(0, 0, -4));
    EXPECT_FALSE(visual.ThrowLine->Enabled());
    EXPECT_EQ(visual.ThrowLine->GetPosition(1), Vector3::Zero());
    rig.world.RunSeconds(0.1);
    EXPECT_TRUE(visual.Container->ActiveSelf());
    ExpectNear(visual.Slingshot->GetTransform().Position(), BallPosition() + Vector3(0, 0, -0.5f));
    // Makes sure the ball has really left; otherwise the pouch check above would hold for a ball
    // that had not moved.
    EXPECT_GT(BallPosition().z, Rest.z);

    // Brings the time since release to 0.25 s, past the fifth of a second. The pouch and both
    // bands must then be back at the rest position although the ball has flown on.
    rig.world.RunSeconds(0.15);
    EXPECT_FALSE(visual.Container->ActiveSelf());
    ExpectNear(visual.Slingshot->GetTransform().Position(), Rest + Vector3(0, 0, -0.5f));
    ExpectNear(visual.LeftLine->GetPosition(1), Rest + Vector3(-1, 0, -0.6f));
    ExpectNear(visual.RightLine->GetPosition(1), Rest + Vector3(1, 0, -0.6f));
}

}  // namespace
}  // namespace game
