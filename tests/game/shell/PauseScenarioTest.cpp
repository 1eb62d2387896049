// The pause in a real level: the game stands still under the pause panel, nothing done meanwhile
// reaches the table, and the resumed game plays on frame for frame as if it had never paused.
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/StateHash.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/shell/PauseMenu.h"
#include "game/table/BallsManager.h"
#include "game/table/TableCounters.h"
#include "game/units/Unit.h"
#include "tests/game/shell/ShellWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::KeyCode;
using engine::PointerPhase;
using engine::Vector2;
using engine::Vector3;

/// Every body's pose, every unit's hit points and the run's counts.
std::string State(engine::Engine& engine) {
    engine::StateHash hash;
    for (const engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>(true)) {
        const Vector3 p = body->Position();
        const engine::Quaternion r = body->Rotation();
        for (float value : {p.x, p.y, p.z, r.x, r.y, r.z, r.w}) hash.AddReal(value);
    }
    for (const Unit* unit : engine::FindObjectsOfType<Unit>(true)) hash.AddInteger(unit->HP);
    hash.AddText(engine.Summary().Values().dump());
    return hash.Hex();
}

Vector2 Pixel(const Vector3& at) { return engine::Camera::Main()->WorldToScreenPoint(at).XY(); }

/// A player on Level_02: a throw from the slingshot, then the flippers in turn. The same script,
/// frame for frame of game time, in every run.
struct Player {
    Vector3 rest;
    void Act(int frame) {
        engine::InputSystem& input = engine::Input::System();
        if (frame == 60) rest = BallsManager::instance->newBall->GetTransform().Position();
        if (frame == 61) input.InjectPointer({0, PointerPhase::Down, Pixel(rest)});
        if (frame > 61 && frame <= 71) input.InjectPointer({0, PointerPhase::Move, Pixel(rest + Vector3(0, 0, -0.4f * (frame - 61)))});
        if (frame == 72) input.InjectPointer({0, PointerPhase::Up, Pixel(rest + Vector3(0, 0, -4))});
        // Left and right in turn, each held for 12 frames.
        const KeyCode side = (frame / 40) % 2 ? KeyCode::LeftArrow : KeyCode::D;
        if (frame > 100 && frame % 40 == 0) input.InjectKey(side, true);
        if (frame > 100 && frame % 40 == 12) input.InjectKey(side, false);
    }
};

constexpr int PAUSE_AT = 140;  // game frames before the pause: the ball is in play, the first wave marching
constexpr int COMPARED = 400;  // game frames compared after it

TEST(PauseScenario, APausedLevelStandsStillIgnoresTheTableAndResumesFrameForFrame) {
    std::vector<std::string> expected;
    {
        ShellWorld run;
        ASSERT_NE(run.world.Engine().Scenes().LoadSceneNow("Level_02"), nullptr);
        Player player;
        for (int frame = 0; frame < PAUSE_AT + COMPARED; ++frame) {
            player.Act(frame);
            run.world.Frame();
            if (frame >= PAUSE_AT) expected.push_back(State(run.world.Engine()));
        }
    }

    ShellWorld run;
    ASSERT_NE(run.world.Engine().Scenes().LoadSceneNow("Level_02"), nullptr);
    Player player;
    for (int frame = 0; frame < PAUSE_AT; ++frame) {
        player.Act(frame);
        run.world.Frame();
    }
    // Escape on the frame the game stops: that frame still plays, as in the run that never paused.
    player.Act(PAUSE_AT);
    run.Key(KeyCode::Escape, true);
    run.world.Frame();
    ASSERT_EQ(State(run.world.Engine()), expected[0]);
    ASSERT_TRUE(run.Paused());
    ASSERT_TRUE(PauseMenu::instance->PausePanel->ActiveSelf());
    const std::string still = State(run.world.Engine());
    const long flips = run.world.Engine().Summary().Values().value(TableCounters::FLIPS, 0L);

    // Under the pause panel: Escape let go, a flipper key pressed and held, a drag across the
    // slingshot, a controller's shoulder button tapped.
    engine::InputSystem& input = engine::Input::System();
    run.Key(KeyCode::Escape, false);
    run.Key(KeyCode::A, true);
    input.InjectPointer({3, PointerPhase::Down, Pixel(player.rest)});
    run.world.Frame();
    for (int step = 1; step <= 5; ++step) {
        input.InjectPointer({3, PointerPhase::Move, Pixel(player.rest + Vector3(0, 0, -0.8f * step))});
        run.world.Frame();
    }
    input.InjectPointer({3, PointerPhase::Up, Pixel(player.rest + Vector3(0, 0, -4))});
    run.Tap(KeyCode::GamepadRightShoulder);
    run.world.Frame(60);
    EXPECT_EQ(State(run.world.Engine()), still) << "the table stood still";
    EXPECT_EQ(run.world.Engine().Summary().Values().value(TableCounters::FLIPS, 0L), flips);

    // Resumed with P; A is still held, but it went down under the panel: it is not a press.
    run.Key(KeyCode::P, true);
    run.world.Frame();
    ASSERT_FALSE(run.Paused());
    EXPECT_FALSE(PauseMenu::instance->PausePanel->ActiveSelf());
    run.Key(KeyCode::P, false);
    for (int frame = PAUSE_AT + 1; frame < PAUSE_AT + COMPARED; ++frame) {
        player.Act(frame);
        if (frame == PAUSE_AT + 30) run.Key(KeyCode::A, false);
        run.world.Frame();
        ASSERT_EQ(State(run.world.Engine()), expected[static_cast<size_t>(frame - PAUSE_AT)])
            << "game frame " << frame << ", " << frame - PAUSE_AT << " after the pause";
    }
}

TEST(PauseScenario, ADragBegunBeforeThePauseWaitsForTheResume) {
    ShellWorld run;
    ASSERT_NE(run.world.Engine().Scenes().LoadSceneNow("Level_02"), nullptr);
    run.world.Frame(60);
    engine::SceneObject& ball = *BallsManager::instance->newBall;
    const Vector3 rest = ball.GetTransform().Position();
    engine::InputSystem& input = engine::Input::System();
    input.InjectPointer({0, PointerPhase::Down, Pixel(rest)});
    run.world.Frame();
    input.InjectPointer({0, PointerPhase::Move, Pixel(rest + Vector3(0, 0, -1))});
    run.world.Frame();
    const Vector3 pulled = ball.GetTransform().Position();
    run.Tap(KeyCode::Escape);
    ASSERT_TRUE(run.Paused());
    // Pulled further and let go under the pause panel: the slingshot hears none of it.
    input.InjectPointer({0, PointerPhase::Move, Pixel(rest + Vector3(0, 0, -4))});
    run.world.Frame();
    input.InjectPointer({0, PointerPhase::Up, Pixel(rest + Vector3(0, 0, -4))});
    run.world.Frame(30);
    EXPECT_EQ(ball.GetTransform().Position(), pulled);
    EXPECT_EQ(run.world.Engine().Summary().Values().value(TableCounters::THROWN, 0L), 0);
    // The release comes with the resume, from where the ball was held.
    run.Tap(KeyCode::Escape);
    EXPECT_EQ(run.world.Engine().Summary().Values().value(TableCounters::THROWN, 0L), 1);
}

TEST(PauseScenario, TheWindowLosingTheFocusPausesOnlyAfterItHadIt) {
    ShellWorld run;
    ASSERT_NE(run.world.Engine().Scenes().LoadSceneNow("Level_02"), nullptr);
    run.world.Frame(10);
    auto window = [](Uint8 happened) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = happened;
        engine::Input::System().HandlePlatformEvent(event);
    };
    window(SDL_WINDOWEVENT_FOCUS_LOST);  // never had it (a virtual display): plays on
    run.world.Frame(2);
    EXPECT_FALSE(run.Paused());
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    run.world.Frame();
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    run.world.Frame();
    EXPECT_TRUE(run.Paused());
    EXPECT_TRUE(PauseMenu::instance->IsOpen());
}

TEST(PauseScenario, ThePausePanelsButtonsWorkWhilePausedAndLeavingResumesFirst) {
    ShellWorld run;
    ASSERT_NE(run.world.Engine().Scenes().LoadSceneNow("Level_03"), nullptr);
    run.world.Frame(10);
    PauseMenu::instance->Pause();
    run.world.Frame();
    // The controller: d-pad down to the first button (Resume), the south button presses it.
    run.Tap(KeyCode::GamepadDpadDown);
    ASSERT_NE(run.shell->Focus().Focused(), nullptr);
    EXPECT_EQ(run.shell->Focus().Focused()->GetSceneObject().Name(), "Resume Button");
    run.Tap(KeyCode::GamepadSouth);
    EXPECT_FALSE(run.Paused());

    run.Tap(KeyCode::GamepadStart);
    ASSERT_TRUE(run.Paused());
    PauseMenu::instance->OpenLevels();
    run.world.Frame();
    EXPECT_FALSE(run.Paused());
    EXPECT_EQ(run.world.ActiveScene().Name(), "LevelSelect");
    EXPECT_EQ(PauseMenu::instance.Get(), nullptr);

    ASSERT_NE(run.world.Engine().Scenes().LoadSceneNow("Level_03"), nullptr);
    run.world.Frame();
    run.Tap(KeyCode::Escape);
    PauseMenu::instance->RestartLevel();
    run.world.Frame();
    EXPECT_FALSE(run.Paused());
    EXPECT_EQ(run.world.ActiveScene().Name(), "Level_03");
    EXPECT_NE(PauseMenu::instance.Get(), nullptr);

    PauseMenu::instance->Quit();
    EXPECT_TRUE(run.world.Engine().QuitRequested());
}

}  // namespace
}  // namespace game
