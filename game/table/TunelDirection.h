#pragma once
// The end of a tunnel through which the ball entered: In is where the path starts, Out where it
// ends (swapped when the tunnel's path is reversed).
#include <cstdint>

namespace game {

enum class TunelDirection : int32_t {
    In = 0,
    Out = 1,
};

}  // namespace game
