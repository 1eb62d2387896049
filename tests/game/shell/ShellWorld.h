#pragma once
// A headless world with the game's build and the shell that surrounds the game (pause, settings,
// the keys that work anywhere), as the game's executable sets it up.
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "game/shell/ShellSystem.h"
#include "tests/support/TestWorld.h"

#include <memory>

namespace game {

struct ShellWorld {
    explicit ShellWorld(testing_support::TestWorldOptions options = {}) : world(options) {
        world.UseBuildList();
        shell = world.Engine().AddSystem(std::make_unique<ShellSystem>(world.Engine()));
    }

    /// Presses (or lets go of) a key for the next frame.
    void Key(engine::KeyCode key, bool down) { engine::Input::System().InjectKey(key, down); }
    /// Taps a key: down for one frame, then up.
    void Tap(engine::KeyCode key) {
        Key(key, true);
        world.Frame();
        Key(key, false);
        world.Frame();
    }
    bool Paused() { return world.Engine().IsPaused(); }

    testing_support::TestWorld world;
    ShellSystem* shell = nullptr;
};

}  // namespace game
