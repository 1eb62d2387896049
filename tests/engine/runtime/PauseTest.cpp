// A paused game stands still and resumes exactly where it stood.
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/engine/scene/LifecycleRecorder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using testing_support::TestWorld;
using testing_support::TestWorldOptions;

/// A small game: a falling ball, a component counting its updates, a delayed call, a tween on
/// game time and one on real time (an interface's).
struct PauseWorld {
    TestWorld world{TestWorldOptions{.registerGame = false}};
    LifecycleRecorder* recorder = nullptr;
    Transform* ball = nullptr;
    Transform* gameMover = nullptr;
    Transform* panel = nullptr;

    PauseWorld() {
        LifecycleRecorder::Register(world.Types());
        SceneObject& ballObject = world.CreateObject("Ball");
        ballObject.GetTransform().SetPosition({0, 10, 0});
        ballObject.AddComponent<SphereCollider>();
        ballObject.AddComponent<Rigidbody>();
        ball = &ballObject.GetTransform();
        recorder = world.CreateObject("Recorder").AddComponent<LifecycleRecorder>("R");
        recorder->Invoke("Ping", 1.0f);
        gameMover = &world.CreateObject("Mover").GetTransform();
        Tween::MoveX(*gameMover, 10, 2);
        panel = &world.CreateObject("Panel").GetTransform();
        Tween::MoveX(*panel, 10, 2).SetUpdate(true);
    }

    /// The state a frame leaves, as text, so two runs compare exactly.
    std::string State() const {
        return std::to_string(ball->Position().y) + " " + std::to_string(gameMover->Position().x) + " " +
               std::to_string(recorder->fixedUpdates) + " " + std::to_string(recorder->pingTimes.size()) + " " +
               std::to_string(Time::GameTimeAsDouble());
    }
};

TEST(Pause, APausedGameStandsStillWhileTheInterfaceMovesAndResumesFrameForFrameAsIfNeverPaused) {
    // One engine runs at a time: the run that never pauses goes first.
    std::vector<std::string> expected;
    {
        PauseWorld unpaused;
        unpaused.world.Frame(30);
        for (int frame = 0; frame < 120; ++frame) {
            unpaused.world.Frame();
            expected.push_back(unpaused.State());
        }
    }
    PauseWorld paused;
    paused.world.Frame(30);
    std::string before = paused.State();
    float panelBefore = paused.panel->Position().x;
    paused.world.Engine().SetPaused(true);
    paused.world.Frame(90);  // longer than the delayed call's and the tweens' remaining time
    EXPECT_EQ(paused.State(), before) << "game time, physics, updates, calls and game tweens stand still";
    EXPECT_GT(paused.panel->Position().x, panelBefore) << "the interface's tween runs on real time";

    paused.world.Engine().SetPaused(false);
    for (int frame = 0; frame < 120; ++frame) {
        paused.world.Frame();
        ASSERT_EQ(paused.State(), expected[static_cast<size_t>(frame)]) << "frame " << frame << " after resuming";
    }
    EXPECT_EQ(paused.recorder->pingTimes.size(), 1u);
}

}  // namespace
}  // namespace engine
