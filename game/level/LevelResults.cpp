#include "game/level/LevelResults.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

int LevelResults::StarsFor(int healthLeft, int maxHealth) {
    if (maxHealth <= 0) return 1;
    // Compared in whole numbers so that 10 of 15 is exactly two thirds.
    const int health = std::max(healthLeft, 0);
    if (3 * health >= 2 * maxHealth) return 3;
    if (3 * health >= maxHealth) return 2;
    return 1;
}

std::string LevelResults::Clock(float seconds) {
    const long whole = std::max(0L, static_cast<long>(std::floor(seconds)));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

}  // namespace game
