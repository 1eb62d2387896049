/*
 * Keeps one row of bits per layer, where a set bit means the two layers meet, and writes both
 * halves so the order of arguments does not matter.
 */
#include "engine/physics/LayerMatrix.h"

namespace engine {

void LayerMatrix::SetIgnore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    auto set = [&](int row, int column) {
        if (ignore) _rows[static_cast<size_t>(row)] &= ~Bit(column);
        else _rows[static_cast<size_t>(row)] |= Bit(column);
    };
    set(a, b);
    set(b, a);
}

bool LayerMatrix::Ignores(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return true;
    return (_rows[static_cast<size_t>(a)] & Bit(b)) == 0;
}

// Joins the chosen layers' rows with OR; an empty set gives 0.
uint32_t LayerMatrix::MeetingMask(uint32_t layers) const {
    uint32_t mask = 0;
    for (int layer = 0; layer < Count; ++layer)
        if (layers & Bit(layer)) mask |= _rows[static_cast<size_t>(layer)];
    return mask;
}

}  // namespace engine
