#pragma once
// What a formation is doing.
#include <cstdint>

namespace game {

enum class UnitAction : std::int32_t {
    Formation = 0,  // gathering: soldiers arrive from the spawn queue and walk to their places
    Wait = 1,       // pausing at a waypoint for the path's wait time
    Go = 2,         // marching to the current waypoint
    PathEnd = 3,    // past the last waypoint: the soldiers act on their own
};

}  // namespace game
