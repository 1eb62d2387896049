#pragma once
// The run summary's counts of what happened on the table, added to by the components that see
// it happen. The ball manager puts every one of them in the summary at 0 on its first frame, so
// a run reports each count, zero included.
#include <array>

namespace game {

struct TableCounters {
    static constexpr const char* THROWN = "thrown";
    static constexpr const char* LOST = "lost";
    static constexpr const char* NEW_BALLS = "newBalls";
    static constexpr const char* FLIPS = "flips";
    static constexpr const char* BUMPER_HITS = "bumperHits";
    static constexpr const char* TARGETS_CLICKED = "targetsClicked";
    static constexpr const char* EXTRA_BALLS = "extraBalls";
    static constexpr const char* TELEPORTS = "teleports";
    static constexpr const char* TUNNEL_RUNS = "tunnelRuns";
    static constexpr const char* EXPLOSIONS = "explosions";

    static constexpr std::array<const char*, 10> ALL{THROWN,      LOST,           NEW_BALLS,   FLIPS,     BUMPER_HITS,
                                                     TARGETS_CLICKED, EXTRA_BALLS, TELEPORTS, TUNNEL_RUNS, EXPLOSIONS};
};

}  // namespace game
