#pragma once
// The phases of a game session. No component keeps or reads a current state.
#include <cstdint>

namespace game {

enum class GameState : int32_t {
    SplashScreen = 0,
    Menu = 1,
    PreGameplay = 2,
    Gameplay = 3,
    PostGameplay = 4,
};

}  // namespace game
