#pragma once
// A box of grid cells: position is the first cell, size the count along each axis. The max
// corner is exclusive, so a box of size (2, 1, 1) at the origin holds cells x = 0 and x = 1.
#include "engine/math/Vector3Int.h"

namespace engine {

struct BoundsInt {
    Vector3Int position;
    Vector3Int size;

    constexpr int xMin() const { return position.x; }
    constexpr int yMin() const { return position.y; }
    constexpr int zMin() const { return position.z; }
    constexpr int xMax() const { return position.x + size.x; }
    constexpr int yMax() const { return position.y + size.y; }
    constexpr int zMax() const { return position.z + size.z; }

    constexpr bool Contains(const Vector3Int& cell) const {
        return cell.x >= xMin() && cell.x < xMax() && cell.y >= yMin() && cell.y < yMax() && cell.z >= zMin() &&
               cell.z < zMax();
    }
    constexpr bool operator==(const BoundsInt& o) const { return position == o.position && size == o.size; }
};

}  // namespace engine
