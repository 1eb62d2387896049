#pragma once
// The game's random numbers, in two streams of their own (see RandomStream):
// - the shared gameplay stream behind the static draws (Random::Range, Value…), which decides
//   what happens in the game. Without InitState it starts from a fixed seed: runs are repeatable
//   unless a seed is chosen.
// - the cosmetic stream (Random::Cosmetic()), for what only shows: particles and other effects.
//   The engine seeds it from the run's seed too, so a run's picture repeats, but nothing the game
//   decides ever draws from it; effects may draw more or fewer numbers (the effects' detail
//   level) without changing the game.
#include "engine/math/RandomStream.h"

#include <cstdint>

namespace engine {

class Random {
public:
    using State = RandomStream::State;

    static constexpr uint32_t DefaultSeed = 0x5EED5EEDu;

    static void InitState(uint32_t seed) { Shared().Seed(seed); }
    static State GetState() { return Shared().GetState(); }
    static void SetState(const State& state) { Shared().SetState(state); }

    /// An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) { return Shared().Range(minInclusive, maxInclusive); }
    /// A float in [0, 1], both ends included.
    static float Value() { return Shared().Value(); }
    /// A point uniformly inside the circle of radius 1.
    static Vector2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
    /// A point uniformly inside the ball of radius 1.
    static Vector3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
    /// A direction uniformly on the sphere of radius 1.
    static Vector3 OnUnitSphere() { return Shared().OnUnitSphere(); }
    /// A rotation uniformly distributed over all rotations.
    static Quaternion Rotation() { return Shared().Rotation(); }

    /// The cosmetic stream; never drawn from by anything that changes the game.
    static RandomStream& Cosmetic();
    /// Seeds the cosmetic stream from a run's seed (a different sequence from the shared one's).
    static void InitCosmeticState(uint32_t seed);

private:
    static RandomStream& Shared();
};

}  // namespace engine
