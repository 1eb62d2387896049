#pragma once
// A fingerprint of a run's end state, for telling whether two runs (or a run and its replay)
// ended the same: FNV-1a 64 over values fed in a fixed order. Reals are quantised first, so
// only differences that matter to the game change it; nothing fed should depend on addresses
// or on the order of unordered containers.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class StateHash {
public:
    /// Reals are rounded to this step before they are hashed.
    static constexpr double RealStep = 1e-4;

    void AddInteger(int64_t value);
    void AddReal(double value);
    void AddText(std::string_view text);

    uint64_t Value() const { return _hash; }
    /// Sixteen lower-case hex digits.
    std::string Hex() const;

private:
    void AddBytes(const void* data, size_t size);

    uint64_t _hash = 14695981039346656037ull;
};

}  // namespace engine
