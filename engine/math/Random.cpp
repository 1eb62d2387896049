#include "engine/math/Random.h"

namespace engine {

namespace {
// Keeps the cosmetic sequence of a seed apart from the shared one of the same seed.
constexpr uint32_t CosmeticSalt = 0xC05E7ECu;
}  // namespace

RandomStream& Random::Shared() {
    static RandomStream stream(DefaultSeed);
    return stream;
}

RandomStream& Random::Cosmetic() {
    static RandomStream stream(DefaultSeed ^ CosmeticSalt);
    return stream;
}

void Random::InitCosmeticState(uint32_t seed) { Cosmetic().Seed(seed ^ CosmeticSalt); }

}  // namespace engine
