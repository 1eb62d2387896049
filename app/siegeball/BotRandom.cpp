#include "app/siegeball/BotRandom.h"

namespace app {

namespace {
// Apart from the game's seed, so the bot's draws never line up with the game's.
constexpr uint64_t SeedSalt = 0xE7BE27B07ull;
}  // namespace

BotRandom::BotRandom(uint32_t seed) : _state(seed ^ SeedSalt) {}

float BotRandom::Range(float from, float to) {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const float unit = static_cast<float>(z >> 40) / static_cast<float>(1u << 24);  // [0, 1)
    return from + (to - from) * unit;
}

}  // namespace app
