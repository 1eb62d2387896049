#pragma once
// The expert bot's own generator (splitmix64), seeded from the run's seed: a seed repeats the
// bot's choices, and the game's shared generator never sees them.
#include <cstdint>

namespace app {

class BotRandom {
public:
    explicit BotRandom(uint32_t seed);
    /// A float in [from, to].
    float Range(float from, float to);

private:
    uint64_t _state;
};

}  // namespace app
