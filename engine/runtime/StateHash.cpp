#include "engine/runtime/StateHash.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

void StateHash::AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        _hash ^= bytes[i];
        _hash *= 1099511628211ull;
    }
}

void StateHash::AddInteger(int64_t value) {
    // Byte by byte from the lowest, so the hash is the same on any byte order.
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i));
    AddBytes(bytes, sizeof bytes);
}

void StateHash::AddReal(double value) {
    // Non-finite values and those beyond the integer range get markers of their own; -0 and 0
    // round to the same step.
    if (std::isnan(value)) return AddText("nan");
    double steps = std::round(value / RealStep);
    if (!(std::fabs(steps) < 9.0e18)) return AddText(steps > 0 ? "+big" : "-big");
    AddInteger(static_cast<int64_t>(steps));
}

void StateHash::AddText(std::string_view text) {
    AddInteger(static_cast<int64_t>(text.size()));
    AddBytes(text.data(), text.size());
}

std::string StateHash::Hex() const { return fmt::format("{:016x}", _hash); }

}  // namespace engine
