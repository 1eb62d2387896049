#pragma once
// Tag names that components compare against.
namespace game {

struct Tags {
    // A lost ball is re-tagged with this so that it triggers nothing more.
    static constexpr const char* UNTAGGED = "Untagged";
    static constexpr const char* RESPAWN = "Respawn";
    static constexpr const char* FINISH = "Finish";
    static constexpr const char* EDITOR_ONLY = "EditorOnly";
    static constexpr const char* MAIN_CAMERA = "MainCamera";
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* GAME_CONTROLLER = "GameController";
    static constexpr const char* BALL = "Ball";
    static constexpr const char* ENEMY = "Enemy";
    static constexpr const char* PLAYER_UNIT = "PlayerUnit";
    static constexpr const char* BASE_HEALTH = "BaseHealth";
    static constexpr const char* BOSS = "Boss";
    static constexpr const char* FLIPPER = "Flipper";
    static constexpr const char* WALL = "Wall";
};

}  // namespace game
