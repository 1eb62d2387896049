#pragma once
// The game's one shared random number generator. It is xoshiro128** implemented here, so a
// seed gives the same sequence on every compiler and standard library. Without InitState it
// starts from a fixed seed: runs are repeatable unless a seed is chosen.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

class Random {
public:
    struct State {
        uint32_t s[4];
        bool operator==(const State&) const = default;
    };

    static constexpr uint32_t DefaultSeed = 0x5EED5EEDu;

    static void InitState(uint32_t seed);
    static State GetState() { return Current(); }
    static void SetState(const State& state) { Current() = state; }

    /// An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1], both ends included.
    static float Value();
    /// A point uniformly inside the circle of radius 1.
    static Vector2 InsideUnitCircle();
    /// A point uniformly inside the ball of radius 1.
    static Vector3 InsideUnitSphere();
    /// A direction uniformly on the sphere of radius 1.
    static Vector3 OnUnitSphere();
    /// A rotation uniformly distributed over all rotations.
    static Quaternion Rotation();

private:
    static State& Current();
    static State FromSeed(uint32_t seed);
    static uint32_t Next();
};

}  // namespace engine
