#pragma once
// Physics layer names and numbers. Numbers 3, 6 and 7 are unnamed; 8-12 are the game's own and
// are named in the engine's layer table at start-up.
namespace game {

struct Layers {
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* TRANSPARENT_FX = "TransparentFX";
    static constexpr const char* IGNORE_RAYCAST = "Ignore Raycast";
    static constexpr const char* WATER = "Water";
    static constexpr const char* UI = "UI";
    static constexpr const char* PADDLE = "Paddle";
    static constexpr const char* BLOKER = "Bloker";
    static constexpr const char* ENEMY = "Enemy";
    // The ball collides with nothing on this layer.
    static constexpr const char* NO_BALL_COLLISION = "NoBallCollision";
    static constexpr const char* BALL = "Ball";

    static constexpr int DEFAULT_INT = 0;
    static constexpr int TRANSPARENT_FX_INT = 1;
    static constexpr int IGNORE_RAYCAST_INT = 2;
    static constexpr int WATER_INT = 4;
    static constexpr int UI_INT = 5;
    static constexpr int PADDLE_INT = 8;
    static constexpr int BLOKER_INT = 9;
    static constexpr int ENEMY_INT = 10;
    static constexpr int NO_BALL_COLLISION_INT = 11;
    static constexpr int BALL_INT = 12;
};

}  // namespace game
