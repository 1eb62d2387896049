// The tutorial on a small table built in code: real throws from the slingshot, real flipper
// releases through the input, the ball lost as the drain reports it, and the lesson overlay's
// own animator controller, so the overlay's state shows what the triggers did.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/level/LevelManager.h"
#include "game/level/TutorialManager.h"
#include "game/table/BallsManager.h"
#include "game/table/InputManager.h"
#include "game/units/EnemyWave.h"
#include "tests/game/table/TableRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Plays the tutorial through its throw, flipper and finished stages and checks when each begins.
// The fixture builds a level, an overlay and a tutorial around a TableRig, and its helpers launch,
// lose and release as play would. A launch is checked 0.7 s later: if its ball is still there, it
// is frozen and the flipper stage opens. Enough releases, or a timer begun by the second, finish
// that stage, and the level starts 4 s later. Tests step just short of or just past these delays
// before reading the state.
constexpr Vector3 Rest = TableRig::SpawnPoint;
constexpr double Frame = 1.0 / 60;

class TutorialTest : public ::testing::Test {
protected:
    // The default lets plain TEST_F tests build the fixture without arguments, while
    // FlipperStageTest passes the count of its case.
    explicit TutorialTest(int flipperUseCount = 4) {
        SceneObject& levelObject = world.CreateObject("LevelManager");
        // A first wave at 3 s and one far off, so the battle never asks for a spawn manager.
        for (float time : {3.0f, 1000.0f}) {
            auto* wave = world.CreateObject("Wave").AddComponent<EnemyWave>();
            wave->WaveTime = time;
            waves.push_back(wave);
        }
        level = levelObject.AddComponent<LevelManager>();
        level->TutorialLevel = true;
        level->Waves = waves;

        SceneObject& overlay = world.CreateObject("Lesson");
        animator = overlay.AddComponent<engine::Animator>();
        // The state names the tests compare, Throw, Flippers and Faded, come from this controller,
        // so renaming a state there breaks them.
        animator->Controller =
            &world.Engine().Assets().Load<engine::AnimatorController>("animations/TutorialLesson.controller.json");
        attention = &world.CreateObject("Points Of Attention");
        attention->SetActive(false);
        corners = &world.CreateObject("Corners");
        // Both objects start inactive, so finding one active later shows that the tutorial
        // switched it on.
        corners->SetActive(false);

        // No frame runs between adding the component and setting its fields, so its first update
        // finds all of them in place.
        tutorial = world.CreateObject("Tutorial").AddComponent<TutorialManager>();
        tutorial->Animator = animator;
        tutorial->FlipperUseCount = flipperUseCount;
        tutorial->PointsOfAttention = attention;
        tutorial->GOsToActivate = {corners};
    }

    /// A full pull straight back from the waiting ball; returns the thrown ball.
    SceneObject& Launch() {
        // The ball is picked before the drag, so the returned reference is to the ball that was
        // waiting, whatever newBall holds after the throw.
        SceneObject* ball = rig.balls->newBall.Get();
        if (!ball) ball = &WaitForBall();
        rig.Drag(Rest, {Rest + Vector3(0, 0, -2), Rest + Vector3(0, 0, -4)});
        return *ball;
    }
    SceneObject& WaitForBall() {
        // Gives up after 600 frames, 10 seconds at 60 frames a second, so a ball that never comes
        // fails the test instead of hanging it.
        for (int frame = 0; frame < 600 && !rig.balls->newBall; ++frame) world.Frame();
        EXPECT_TRUE(rig.balls->newBall);
        return *rig.balls->newBall;
    }
    /// The ball lost as the drain reports it.
    void Lose(SceneObject& ball) { Messenger<SceneObject*>::Broadcast(Message::OnBallLost, &ball); }
    // Press and release with no frame between them, so several calls in a row count as separate
    // releases at the same game time.
    void Release() {
        rig.input->OnLeftDown();
        rig.input->OnLeftUp();
    }
    // Steps 0.05 s past the 0.7 s check. It expects the launch to advance, so it can't be used for
    // the launch right after a loss in the flipper stage, which stays on the throw stage.
    SceneObject& EnterFlipperStage() {
        SceneObject& ball = Launch();
        world.RunSeconds(0.75);
        EXPECT_EQ(tutorial->Stage(), TutorialManager::FLIPPER_STAGE);
        return ball;
    }
    std::string Overlay() { return animator->CurrentStateName(); }
    // Gives -1 for a key that was never written, which keeps a missing value apart from stage 0 or
    // no waves.
    long Summary(const char* key) { return world.Engine().Summary().Values().value(key, -1L); }

    TableRig rig;
    // Refers into `rig`, so it must stay declared after it: members are initialised in order of
    // declaration.
    testing_support::TestWorld& world = rig.world;
    std::vector<engine::Ref<EnemyWave>> waves;
    LevelManager* level = nullptr;
    engine::Animator* animator = nullptr;
    SceneObject* attention = nullptr;
    SceneObject* corners = nullptr;
    TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialTest, ALaunchDrainedWithinTheCheckStaysOnTheThrowStageAndTheNextLaunchFreezesItsBall) {
    rig.WaitForFirstBall();
    EXPECT_EQ(Summary("tutorialStage"), 0);
    SceneObject& first = Launch();
    world.RunSeconds(0.3);
    Lose(first);
    // 0.3 + 0.5 puts this 0.8 s after the launch, past the 0.7 s check, so a wrong advance would
    // already show.
    world.RunSeconds(0.5);
    EXPECT_EQ(tutorial->Stage(), TutorialManager::THROW_STAGE);
    EXPECT_EQ(Overlay(), "Throw");
    EXPECT_FALSE(corners->ActiveSelf());

    SceneObject& second = Launch();
    // 0.65 s and then 0.75 s bracket the 0.7 s check, so both an early and a late advance are
    // caught.
    world.RunSeconds(0.65);
    EXPECT_EQ(tutorial->Stage(), TutorialManager::THROW_STAGE) << "before its 0.7 s";
    world.RunSeconds(0.1);
    EXPECT_EQ(tutorial->Stage(), TutorialManager::FLIPPER_STAGE);
    EXPECT_EQ(Summary("tutorialStage"), 1);
    EXPECT_EQ(Overlay(), "Flippers");
    EXPECT_TRUE(corners->ActiveSelf());
    auto* body = second.GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
    const Vector3 frozenAt = second.GetTransform().Position();
    EXPECT_GT(frozenAt.z, Rest.z + 5) << "frozen up the table, where it was";
    world.RunSeconds(2);
    EXPECT_EQ(second.GetTransform().Position(), frozenAt);
}

TEST_F(TutorialTest, ABallBlownUpBeforeItsCheckCountsAsLost) {
    // Held as a Ref because the ball is destroyed during the test; it reads as empty afterwards,
    // where a plain reference would dangle.
    engine::Ref<SceneObject> ball = &Launch();
    world.RunSeconds(0.2);
    rig.balls->ExplodeBall();
    world.RunSeconds(0.6);
    EXPECT_FALSE(ball);
    EXPECT_EQ(tutorial->Stage(), TutorialManager::THROW_STAGE);
    // The failed check used up the loss, so this launch advances normally.
    Launch();
    world.RunSeconds(0.75);
    EXPECT_EQ(tutorial->Stage(), TutorialManager::FLIPPER_STAGE);
}

// When the flipper stage finishes: at the FlipperUseCount-th release or 1.2 s after the second.
struct FlipperCase {
    const char* name;
    int useCount;
    std::vector<double> releases;  // seconds into the flipper stage
    double finishedAt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FlipperCase. Failures then print the case's name instead of its bytes.
void PrintTo(const FlipperCase& c, std::ostream* out) { *out << c.name; }

class FlipperStageTest : public TutorialTest, public ::testing::WithParamInterface<FlipperCase> {
protected:
    // GetParam() is static and set before the fixture is built, so it can be read while the first
    // base is still being constructed.
    FlipperStageTest() : TutorialTest(GetParam().useCount) {}
};

TEST_P(FlipperStageTest, FinishesAtTheLastCountedReleaseOrTheTimer) {
    const FlipperCase& c = GetParam();
    EnterFlipperStage();
    const double start = world.GameTime();
    size_t next = 0;
    double finished = -1;
    while (world.GameTime() - start < 4 && finished < 0) {
        // The small allowance keeps rounding in the summed frame times from delaying a release by
        // a frame. Time advances only when no release is due, and the stage is read after each
        // step, so a finish caused by a release is timed at that release.
        if (next < c.releases.size() && world.GameTime() - start >= c.releases[next] - 1e-9) {
            Release();
            ++next;
        } else {
            world.Frame();
        }
        if (tutorial->Stage() == TutorialManager::FINISHED) finished = world.GameTime() - start;
    }
    // If the stage doesn't finish within 4 s, `finished` is still -1 and this check fails.
    EXPECT_NEAR(finished, c.finishedAt, Frame + 1e-6);
    EXPECT_TRUE(attention->ActiveSelf());
    // The animator needs a frame to act on the trigger before its state can be read.
    world.Frame();
    EXPECT_EQ(Overlay(), "Faded");
}

// In the first case the second release, at 0.8 s, starts the timer, which ends at 2.0 s. In the
// second the timer starts at 0.6 s and would end at 1.8 s, but the fifth release comes first, at
// 0.9 s. In the last there is no second release, so only the count can finish the stage.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, FlipperStageTest,
    ::testing::Values(FlipperCase{"TwoOfFiveThenTheTimer", 5, {0.5, 0.8}, 0.8 + 1.2},
                      FlipperCase{"FiveReleasesBeforeTheTimer", 5, {0.5, 0.6, 0.7, 0.8, 0.9}, 0.9},
                      FlipperCase{"OneOfOne", 1, {0.5}, 0.5}),
    [](const ::testing::TestParamInfo<FlipperCase>& info) { return info.param.name; });

TEST_F(TutorialTest, ReleasesOutsideTheFlipperStageCountForNothing) {
    rig.WaitForFirstBall();
    // Five would be more than the four needed, so counting any four of them would finish the stage
    // too early below.
    for (int i = 0; i < 5; ++i) Release();  // with the ball waiting on the slingshot
    EnterFlipperStage();
    Release();
    world.RunSeconds(2);
    EXPECT_EQ(tutorial->Stage(), TutorialManager::FLIPPER_STAGE) << "one release of four, no timer";

    tutorial->Skip();
    world.RunSeconds(4.1);
    const float startedAt = level->_levelStartAt;
    ASSERT_GE(startedAt, 0);
    // Enough releases to finish the stage again, followed by more than the 4 s start delay, so a
    // second start would move _levelStartAt.
    for (int i = 0; i < 5; ++i) Release();
    world.RunSeconds(5);
    EXPECT_EQ(tutorial->Stage(), TutorialManager::FINISHED);
    EXPECT_EQ(level->_levelStartAt, startedAt) << "the level is let go once";
}

TEST_F(TutorialTest, LosingTheBallInTheFlipperStageGoesBackToTheThrowStageKeepingTheReleases) {
    SceneObject& frozen = EnterFlipperStage();
    Release();
    Release();  // the timer runs
    Lose(frozen);
    EXPECT_EQ(tutorial->Stage(), TutorialManager::THROW_STAGE);
    EXPECT_EQ(Summary("tutorialStage"), 0);
    EXPECT_FALSE(corners->ActiveSelf());
    EXPECT_FALSE(tutorial->FlipperTimer->IsActive);
    world.RunSeconds(0.05);
    EXPECT_EQ(Overlay(), "Flippers") << "the throw instructions come back after 0.1 s";
    world.RunSeconds(0.1);
    EXPECT_EQ(Overlay(), "Throw");
    // Longer than the timer's 1.2 s, so a timer left running would have finished the stage by now.
    world.RunSeconds(2);
    EXPECT_EQ(tutorial->Stage(), TutorialManager::THROW_STAGE) << "the stopped timer finished nothing";

    // The loss is remembered: the next launch stays on the throw stage (its ball blown up to
    // make way for another launch), the one after advances.
    Launch();
    world.RunSeconds(0.75);
    EXPECT_EQ(tutorial->Stage(), TutorialManager::THROW_STAGE);
    rig.balls->ExplodeBall();
    EnterFlipperStage();
    // The two releases from before the loss still count, so this is the third; had they been
    // reset, the stage would need four more.
    Release();
    EXPECT_EQ(tutorial->Stage(), TutorialManager::FLIPPER_STAGE);
    Release();  // the fourth of four
    EXPECT_EQ(tutorial->Stage(), TutorialManager::FINISHED);
}

TEST_F(TutorialTest, TheFirstWaveStartsItsTimePlusTheFirstWaveDelayAfterStartLevelAndTheBallIsFreed) {
    SceneObject& frozen = EnterFlipperStage();
    // Longer than the first wave's 3 s, so a wave clock that ignored the tutorial would already be
    // running.
    world.RunSeconds(5);
    EXPECT_EQ(level->TimeSinceLevelLoad(), -1) << "the waves wait for the tutorial";
    for (int i = 0; i < 4; ++i) Release();
    ASSERT_EQ(tutorial->Stage(), TutorialManager::FINISHED);
    const double finishedAt = engine::Time::TimeSinceLevelLoad();

    // Stops two frames short of the 4 s delay, then steps three frames, so the start must fall
    // within a frame or so of its time.
    world.RunSeconds(4 - 2 * Frame);
    EXPECT_FALSE(tutorial->LevelStarted());
    EXPECT_TRUE(frozen.GetComponent<engine::Rigidbody>()->IsKinematic());
    world.RunSeconds(3 * Frame);
    ASSERT_TRUE(tutorial->LevelStarted());
    EXPECT_NEAR(level->_levelStartAt, finishedAt + 4, 1.5 * Frame);
    EXPECT_NEAR(world.Engine().Summary().Values().value("tutorialSeconds", -1.0), level->_levelStartAt, 1e-4);
    EXPECT_FALSE(frozen.GetComponent<engine::Rigidbody>()->IsKinematic());

    // The delay is read from the configuration, so the expected time follows a change there: the
    // wave's own 3 s plus that delay, counted from the level's start and not from loading.
    const double firstWaveAfter = waves[0]->WaveTime + GameplayConfiguration::instance()->firstEnemyWaveDelay;
    const double startLevel = level->_levelStartAt;
    while (Summary("waves") == 0 && engine::Time::TimeSinceLevelLoad() < startLevel + 20) world.Frame();
    EXPECT_NEAR(engine::Time::TimeSinceLevelLoad() - startLevel, firstWaveAfter, Frame + 1e-4);
}

TEST_F(TutorialTest, SkipFinishesFromTheThrowStageAndAPendingCheckNeverComesBack) {
    Launch();
    world.RunSeconds(0.3);
    tutorial->Skip();  // while the launch's 0.7 s check is pending
    // 1.3 s after the launch, well past its 0.7 s check, which would have frozen the ball and lit
    // the corners had it still acted.
    world.RunSeconds(1);
    EXPECT_EQ(tutorial->Stage(), TutorialManager::FINISHED);
    EXPECT_FALSE(corners->ActiveSelf());
    EXPECT_TRUE(attention->ActiveSelf());
    EXPECT_EQ(Overlay(), "Faded");
    EXPECT_FALSE(rig.balls->ballGos.back()->GetComponent<engine::Rigidbody>()->IsKinematic()) << "nothing frozen";
    // With the second above, 4.1 s since Skip: skipping keeps the same 4 s wait before the level
    // starts.
    world.RunSeconds(3.1);
    EXPECT_TRUE(tutorial->LevelStarted());
}

}  // namespace
}  // namespace game
