#pragma once
// The run summary's counts of the ranged battle, added to by the components that see them
// happen. The spawn manager puts every one of them in the summary at 0 on its first frame, with
// the enemies' death counts, so a run reports each count, zero included.
#include <array>

namespace game {

struct BattleCounters {
    /// Arrows shot by the player's archers (the super tower's included).
    static constexpr const char* ARROWS_SHOT = "arrowsShot";
    /// Arrows shot by enemy archers and the archer boss.
    static constexpr const char* ENEMY_ARROWS_SHOT = "enemyArrowsShot";
    /// Volleys of an archers' group started by the table.
    static constexpr const char* VOLLEYS = "volleys";
    /// Super towers raised to the top, their archer set shooting.
    static constexpr const char* TOWERS_RAISED = "towersRaised";
    /// The player's archers killed.
    static constexpr const char* PLAYER_ARCHERS_LOST = "playerArchersLost";

    static constexpr std::array<const char*, 5> ALL{ARROWS_SHOT, ENEMY_ARROWS_SHOT, VOLLEYS, TOWERS_RAISED,
                                                    PLAYER_ARCHERS_LOST};
};

}  // namespace game
