#pragma once
// One stream of xoshiro128** numbers with the draws the game makes (ranges, points in circles
// and spheres, rotations). Implemented here, so a seed gives the same sequence on every compiler
// and standard library. `Random` holds the game's two streams.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

class RandomStream {
public:
    struct State {
        uint32_t s[4];
        bool operator==(const State&) const = default;
    };

    explicit RandomStream(uint32_t seed) { Seed(seed); }

    void Seed(uint32_t seed);
    const State& GetState() const { return _state; }
    void SetState(const State& state) { _state = state; }

    /// An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1], both ends included.
    float Value();
    /// A point uniformly inside the circle of radius 1.
    Vector2 InsideUnitCircle();
    /// A point uniformly inside the ball of radius 1.
    Vector3 InsideUnitSphere();
    /// A direction uniformly on the sphere of radius 1.
    Vector3 OnUnitSphere();
    /// A rotation uniformly distributed over all rotations.
    Quaternion Rotation();

private:
    uint32_t Next();

    State _state{};
};

}  // namespace engine
