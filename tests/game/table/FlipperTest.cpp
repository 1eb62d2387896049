// Flippers and their input: strokes, the lock while a ball waits on the slingshot, held keys,
// and the speed a swing gives the ball.
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/ui/FpsOverlay.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/table/InputManager.h"
#include "game/table/MovingPaddle.h"
#include "game/table/RotatingPaddle.h"
#include "tests/game/table/TableFixture.h"

#include <chrono>
#include <string>
#include <thread>

namespace game {
namespace {

using engine::KeyCode;
using engine::SceneObject;
using engine::Vector3;

constexpr float LEFT_REST = 25;
constexpr float RIGHT_REST = -25;

class FlipperTest : public TableFixture {
protected:
    FlipperTest() {
        Messenger<>::AddListener(Message::OnFlipperUsed, Callback<>(this, 1, [this] { ++flipperUsed; }));
        AddAudio();
        panel.SetActive(false);
        input = Object("Input", {}).AddComponent<InputManager>();
        input->ThrowBallPanel = &panel;
    }
    ~FlipperTest() override { Messenger<>::RemoveListener(Message::OnFlipperUsed, Callback<>(this, 1, [] {})); }

    // A flipper 3 long from its pivot: the left one's blade along +X, the right one's along -X,
    // so that a smaller yaw lifts the left tip up the table and a larger one the right tip.
    SceneObject& Rotating(bool left) {
        SceneObject& flipper = Object(left ? "Left Flipper" : "Right Flipper", {left ? -4.0f : 4.0f, 0.75f, 0});
        flipper.SetTag(Tags::FLIPPER);
        flipper.GetTransform().SetEulerAngles({0, left ? LEFT_REST : RIGHT_REST, 0});
        flipper.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* blade = flipper.AddComponent<engine::BoxCollider>();
        blade->SetCenter({left ? 1.5f : -1.5f, 0, 0});
        blade->SetSize({3, 0.5f, 0.6f});
        flipper.AddComponent<RotatingPaddle>()->IsLeftPaddle = left;
        return flipper;
    }

    SceneObject& Sliding(bool left) {
        SceneObject& paddle = Object("Slider", {0, 0.75f, -10});
        paddle.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        paddle.AddComponent<engine::BoxCollider>();
        auto* moving = paddle.AddComponent<MovingPaddle>();
        moving->IsLeftPaddle = left;
        moving->MoveDistance = 2;
        return paddle;
    }

    void Key(KeyCode key, bool down) {
        engine::Input::System().InjectKey(key, down);
        world.Frame();
    }

    static void BallThrow(bool ready) { Messenger<bool>::Broadcast(Message::OnBallThrow, ready); }

    SceneObject& panel = world.CreateObject("Throw Panel");
    InputManager* input = nullptr;
    int flipperUsed = 0;
};

TEST_F(FlipperTest, EachSideRaisesLowersOpensForTheSlingshotAndClosesHalfASecondAfterTheThrow) {
    SceneObject& left = Rotating(true);
    SceneObject& right = Rotating(false);
    world.Frame();

    input->OnLeftDown();
    input->OnRightDown();
    world.RunSeconds(0.2);
    EXPECT_NEAR(YawOff(left, -35), 0, 0.01f);
    EXPECT_NEAR(YawOff(right, 35), 0, 0.01f);
    input->OnLeftUp();
    input->OnRightUp();
    world.RunSeconds(0.2);
    EXPECT_NEAR(YawOff(left, LEFT_REST), 0, 0.01f);
    EXPECT_NEAR(YawOff(right, RIGHT_REST), 0, 0.01f);

    BallThrow(true);
    world.RunSeconds(0.2);
    EXPECT_NEAR(YawOff(left, 110), 0, 0.01f);
    EXPECT_NEAR(YawOff(right, -110), 0, 0.01f);
    left.GetComponent<RotatingPaddle>()->OnPaddleUse(true);  // open: presses are ignored
    world.RunSeconds(0.2);
    EXPECT_NEAR(YawOff(left, 110), 0, 0.01f);

    // With a move time of 0.1 s: still open at 0.45 s, closing at 0.6 s, at rest by 0.7 s.
    BallThrow(false);
    world.RunSeconds(0.45);
    EXPECT_NEAR(YawOff(left, 110), 0, 0.01f);
    world.RunSeconds(0.15);
    EXPECT_GT(std::abs(YawOff(left, 110)), 5.0f);
    EXPECT_GT(std::abs(YawOff(left, LEFT_REST)), 5.0f);
    world.RunSeconds(0.12);
    EXPECT_NEAR(YawOff(left, LEFT_REST), 0, 0.01f);
    EXPECT_NEAR(YawOff(right, RIGHT_REST), 0, 0.01f);
}

TEST_F(FlipperTest, APressWhileABallWaitsDoesNothingAndPlaysNoSoundButItsReleaseIsHeard) {
    SceneObject& left = Rotating(true);
    world.Frame();
    input->OnBallLost();
    EXPECT_TRUE(input->IsThrowBall);
    EXPECT_TRUE(panel.ActiveSelf());

    input->OnLeftDown();
    world.RunSeconds(0.2);
    EXPECT_NEAR(YawOff(left, LEFT_REST), 0, 0.01f);
    EXPECT_EQ(Played("flipper_left"), 0);
    EXPECT_EQ(Count("flips"), 0);
    input->OnLeftUp();
    EXPECT_EQ(flipperUsed, 1);
}

TEST_F(FlipperTest, AKeyHeldWhileANewBallIsPlacedCountsAsAReleaseAndAsANewPressAfterTheThrow) {
    SceneObject& rotating = Rotating(true);
    SceneObject& sliding = Sliding(true);
    world.Frame();
    const Vector3 rest = Position(sliding);

    Key(KeyCode::LeftArrow, true);
    world.RunSeconds(0.2);
    EXPECT_EQ(Count("flips"), 1);
    EXPECT_EQ(Played("flipper_left"), 1);
    EXPECT_NEAR(Position(sliding).z, rest.z + 2, 0.01f);

    input->OnBallLost();  // the ball manager places a ball, the slingshot opens the flippers
    BallThrow(true);
    world.Frame();
    EXPECT_EQ(flipperUsed, 1);
    world.RunSeconds(0.2);
    EXPECT_NEAR(Position(sliding).z, rest.z, 0.01f);
    EXPECT_NEAR(YawOff(rotating, 110), 0, 0.01f);

    input->IsThrowBall = false;  // thrown
    BallThrow(false);
    world.Frame();
    EXPECT_EQ(Count("flips"), 2);
    EXPECT_EQ(Played("flipper_left"), 2);
    world.RunSeconds(1.0);
    EXPECT_NEAR(YawOff(rotating, LEFT_REST), 0, 0.01f) << "the press came while it was open";
    EXPECT_NEAR(Position(sliding).z, rest.z + 2, 0.01f);
}

TEST_F(FlipperTest, AAndTheLeftArrowHeldTogetherActAsOneKey) {
    Rotating(true);
    world.Frame();
    Key(KeyCode::A, true);
    Key(KeyCode::LeftArrow, true);
    Key(KeyCode::A, false);
    EXPECT_EQ(flipperUsed, 0);
    Key(KeyCode::LeftArrow, false);
    EXPECT_EQ(Count("flips"), 1);
    EXPECT_EQ(flipperUsed, 1);
}

TEST_F(FlipperTest, ASwingStrikesABallRestingOnTheBladeUpTheTable) {
    SceneObject& left = Rotating(true);
    // On the blade's upper face, 2.5 from the pivot.
    const float yaw = LEFT_REST * 3.14159265f / 180.0f;
    const Vector3 along(std::cos(yaw), 0, -std::sin(yaw));
    const Vector3 up(std::sin(yaw), 0, std::cos(yaw));
    SceneObject& ball = Ball(Position(left) + along * 2.5f + up * 0.81f);
    world.Frame();

    input->OnLeftDown();
    world.RunSeconds(0.15);
    const Vector3 velocity = Body(ball).Velocity();
    EXPECT_GT(velocity.Magnitude(), 15.0f);
    EXPECT_GT(velocity.z, 10.0f);
}

/// The flipper's yaw at each fixed step's start, with the frame it belongs to.
class YawProbe : public engine::Component {
public:
    engine::SceneObject* flipper = nullptr;
    std::vector<std::pair<long, float>> steps;
    void FixedUpdate() override { steps.emplace_back(engine::Time::FrameCount(), flipper->GetTransform().EulerAngles().y); }
};

TEST_F(FlipperTest, AKeyPressedAtTheStartOfAFrameMovesTheFlipperInThatFramesPhysics) {
    SceneObject& left = Rotating(true);
    world.Frame(3);
    auto* probe = Object("Probe", {}).AddComponent<YawProbe>();
    probe->flipper = &left;
    world.Frame();
    probe->steps.clear();

    engine::Input::System().InjectKey(KeyCode::LeftArrow, true);
    world.Frame();
    const long pressFrame = engine::Time::FrameCount();
    world.Frame();
    // The steps of the press frame, then the next frame's: the first whose start sees the flipper
    // moved tells in which step it first moved.
    size_t firstPressStep = 0;
    while (firstPressStep < probe->steps.size() && probe->steps[firstPressStep].first != pressFrame) ++firstPressStep;
    ASSERT_LT(firstPressStep, probe->steps.size());
    size_t moved = firstPressStep;
    while (moved < probe->steps.size() && std::abs(engine::Mathf::DeltaAngle(LEFT_REST, probe->steps[moved].second)) < 1e-3f) ++moved;
    ASSERT_LT(moved, probe->steps.size()) << "the flipper never moved";
    // Seen moved at the start of the third step at the latest: it moved in the first or second.
    EXPECT_LE(moved - firstPressStep, 2u);
    EXPECT_EQ(probe->steps[moved].first, pressFrame) << "a whole frame late";
}

// The --fps overlay times flipper presses only, a key's as a finger's on the corner button, up
// to the present of the first frame that shows the flipper moved; a slingshot drag is no
// flipper press.
TEST_F(FlipperTest, TheFpsOverlayTimesFlipperPressesUpToTheFrameThatShowsTheFlipperMoved) {
    auto* overlay = world.Engine().AddSystem(std::make_unique<engine::FpsOverlay>(world.Engine()));
    Rotating(true);
    Rotating(false);
    world.Frame(3);
    auto presentedFrames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame();
            overlay->Presented(engine::Time::FrameCount());
        }
    };
    auto latency = [&] { return overlay->Lines()[2]; };

    engine::Input::System().InjectPointer({1, engine::PointerPhase::Down, {270, 200}});
    presentedFrames(3);
    engine::Input::System().InjectPointer({1, engine::PointerPhase::Up, {270, 300}});
    presentedFrames(3);
    EXPECT_EQ(latency(), "press to screen: -") << "a drag is no flipper press";

    engine::Input::System().InjectKey(KeyCode::LeftArrow, true);
    presentedFrames(2);
    const std::string keyed = latency();
    EXPECT_EQ(keyed.rfind("press to screen ", 0), 0u) << keyed;
    EXPECT_NE(keyed, "press to screen: -");
    engine::Input::System().InjectKey(KeyCode::LeftArrow, false);
    presentedFrames(30);
    EXPECT_EQ(latency(), keyed) << "a release is not timed";

    // The corner button calls OnRightDown as it hears the finger's press: timed from the press's
    // own moment, here 30 ms before the call.
    engine::Input::System().InjectPointer({2, engine::PointerPhase::Down, {500, 900}});
    world.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    input->OnRightDown();
    presentedFrames(2);
    ASSERT_EQ(latency().rfind("press to screen ", 0), 0u) << latency();
    EXPECT_GE(std::stod(latency().substr(std::string("press to screen ").size())), 30.0) << latency();
}

}  // namespace
}  // namespace game
