#pragma once
// The synthesiser's own seeded generator (SplitMix64), so every run writes the same bytes on
// every machine: no library distribution whose output may differ between implementations.
#include <cstdint>
#include <string_view>

namespace synth {

class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}
    /// A seed from a sound's name and variation number.
    static uint64_t SeedOf(std::string_view name, int variation) {
        uint64_t hash = 1469598103934665603ull;  // FNV-1a
        for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
        return hash ^ (static_cast<uint64_t>(variation) * 0x9E3779B97F4A7C15ull);
    }

    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double low, double high) { return low + (high - low) * Unit(); }
    /// White noise sample in [-1, 1).
    float Noise() { return static_cast<float>(Range(-1.0, 1.0)); }

private:
    uint64_t _state;
};

}  // namespace synth
