#include "engine/math/RandomStream.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

namespace {

constexpr uint32_t RotateLeft(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

// SplitMix32-style mixer: spreads one seed over the four state words (never all zero).
uint32_t Mix(uint32_t& seed) {
    uint32_t z = (seed += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void RandomStream::Seed(uint32_t seed) {
    for (uint32_t& word : _state.s) word = Mix(seed);
    if ((_state.s[0] | _state.s[1] | _state.s[2] | _state.s[3]) == 0) _state.s[0] = 1;
}

uint32_t RandomStream::Next() {
    uint32_t* s = _state.s;
    uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift with rejection: every value in the span is equally likely.
    uint64_t product = static_cast<uint64_t>(Next()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(Next()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(product >> 32));
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float RandomStream::Value() {
    // 24 random bits fill a float's mantissa exactly, and dividing by 2^24 - 1 reaches 1.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

Vector2 RandomStream::InsideUnitCircle() {
    // The square root of the radius spreads points evenly over the area.
    float radius = std::sqrt(Value());
    float angle = Value() * 2.0f * Mathf::PI;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 RandomStream::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Vector3 RandomStream::OnUnitSphere() {
    // A uniform height on the axis gives a uniform point on the sphere (Archimedes).
    float z = Range(-1.0f, 1.0f);
    float angle = Value() * 2.0f * Mathf::PI;
    float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Quaternion RandomStream::Rotation() {
    // Shoemake's uniform quaternion from three uniform numbers.
    float u1 = Value();
    float a = Value() * 2.0f * Mathf::PI;
    float b = Value() * 2.0f * Mathf::PI;
    float s1 = std::sqrt(1.0f - u1), s2 = std::sqrt(u1);
    return Quaternion{s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)}.Normalized();
}

}  // namespace engine
