#pragma once
// A grid of cells, each empty or holding a tile. The cell bounds grow to take in every cell that
// is given a tile and never shrink on their own (clearing a cell leaves them as they are);
// CompressBounds fits them to the cells that still hold tiles.
#include "engine/math/BoundsInt.h"
#include "engine/math/Vector3Int.h"
#include "engine/scene/Component.h"
#include "engine/tilemap/Tile.h"

#include <memory>
#include <unordered_map>

namespace engine {

class Tilemap : public Component {
public:
    /// Puts `tile` in `cell`; a null tile empties the cell.
    void SetTile(const Vector3Int& cell, std::shared_ptr<Tile> tile);
    /// The tile in `cell`, or nullptr for an empty cell.
    Tile* GetTile(const Vector3Int& cell) const;
    /// The tile in `cell` if it is a T, else nullptr.
    template <typename T> T* GetTile(const Vector3Int& cell) const { return dynamic_cast<T*>(GetTile(cell)); }
    bool HasTile(const Vector3Int& cell) const { return _tiles.contains(cell); }

    /// Empty (size zero at the origin) until a first tile is set.
    BoundsInt CellBounds() const { return _bounds; }
    Vector3Int Origin() const { return _bounds.position; }
    Vector3Int Size() const { return _bounds.size; }
    /// Shrinks (or grows) the bounds to exactly the cells that hold tiles.
    void CompressBounds();

private:
    static BoundsInt Including(const BoundsInt& bounds, const Vector3Int& cell);

    std::unordered_map<Vector3Int, std::shared_ptr<Tile>> _tiles;
    BoundsInt _bounds;
};

}  // namespace engine
