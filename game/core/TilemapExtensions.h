#pragma once
// Counting and collecting the tiles of a tilemap's ground layer (z = 0) inside its cell bounds.
#include "engine/tilemap/Tilemap.h"

#include <vector>

namespace game {

class TilemapExtensions {
public:
    static int GetNumberOfTiles(const engine::Tilemap& tilemap);

    /// The tiles that are a T, row by row from the bottom (y upwards), each row from x upwards.
    template <typename T> static std::vector<T*> GetTiles(const engine::Tilemap& tilemap);
};

template <typename T>
std::vector<T*> TilemapExtensions::GetTiles(const engine::Tilemap& tilemap) {
    std::vector<T*> tiles;
    const engine::Vector3Int origin = tilemap.Origin();
    const engine::Vector3Int size = tilemap.Size();
    for (int y = origin.y; y < origin.y + size.y; ++y)
        for (int x = origin.x; x < origin.x + size.x; ++x)
            if (T* tile = tilemap.GetTile<T>({x, y, 0})) tiles.push_back(tile);
    return tiles;
}

}  // namespace game
