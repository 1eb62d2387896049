#pragma once
// Which physics layers meet: a symmetric 32 x 32 table of bits, every pair meeting at first.
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class LayerMatrix {
public:
    static constexpr int Count = 32;

    LayerMatrix() { _rows.fill(~0u); }

    /// Layers outside 0..31 are ignored.
    void SetIgnore(int a, int b, bool ignore);
    bool Ignores(int a, int b) const;
    /// The layers that meet at least one of the layers in the bit set `layers`.
    uint32_t MeetingMask(uint32_t layers) const;

    static bool Valid(int layer) { return layer >= 0 && layer < Count; }
    static uint32_t Bit(int layer) { return Valid(layer) ? 1u << layer : 0u; }

private:
    std::array<uint32_t, Count> _rows;
};

}  // namespace engine
