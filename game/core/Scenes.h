#pragma once
// Scene names. Level flow addresses scenes by build index; the names serve the selector and tools.
namespace game {

struct Scenes {
    static constexpr const char* CHALLENGE_SELECTOR = "ChallengeSelector";
    static constexpr const char* LEVEL00 = "Level_00";
    static constexpr const char* LEVEL01 = "Level_01";
    static constexpr const char* LEVEL02 = "Level_02";
    static constexpr const char* LEVEL03 = "Level_03";
    static constexpr const char* LEVEL04 = "Level_04";
    static constexpr const char* LEVEL05 = "Level_05";
    static constexpr const char* LEVEL06 = "Level_06";
    static constexpr const char* LEVEL07 = "Level_07";
};

}  // namespace game
