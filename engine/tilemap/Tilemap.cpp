/*
 * Stores tiles in a hash map by cell and keeps a box around them as they are set.
 */
#include "engine/tilemap/Tilemap.h"

#include <algorithm>

namespace engine {

void Tilemap::SetTile(const Vector3Int& cell, std::shared_ptr<Tile> tile) {
    if (!tile) {
        _tiles.erase(cell);
        return;
    }
    _tiles[cell] = std::move(tile);
    _bounds = Including(_bounds, cell);
}

Tile* Tilemap::GetTile(const Vector3Int& cell) const {
    auto found = _tiles.find(cell);
    return found == _tiles.end() ? nullptr : found->second.get();
}

void Tilemap::CompressBounds() {
    // Starts from empty because Including can only grow a box.
    _bounds = BoundsInt{};
    for (const auto& [cell, tile] : _tiles) _bounds = Including(_bounds, cell);
}

// Upper bounds are exclusive, hence the + 1: a one-cell box at the origin joined with (3, -1, 0)
// starts at (0, -1, 0) with size (4, 2, 1).
BoundsInt Tilemap::Including(const BoundsInt& bounds, const Vector3Int& cell) {
    if (bounds.size == Vector3Int{}) return BoundsInt{cell, {1, 1, 1}};
    Vector3Int min{std::min(bounds.xMin(), cell.x), std::min(bounds.yMin(), cell.y), std::min(bounds.zMin(), cell.z)};
    Vector3Int max{std::max(bounds.xMax(), cell.x + 1), std::max(bounds.yMax(), cell.y + 1), std::max(bounds.zMax(), cell.z + 1)};
    return BoundsInt{min, max - min};
}

}  // namespace engine
