/*
 * Visits each cell of the bounds, upper edge excluded: origin -2 with size 4 covers -2 to 1.
 */
#include "game/core/TilemapExtensions.h"

namespace game {

int TilemapExtensions::GetNumberOfTiles(const engine::Tilemap& tilemap) {
    const engine::Vector3Int origin = tilemap.Origin();
    const engine::Vector3Int size = tilemap.Size();
    int count = 0;
    for (int y = origin.y; y < origin.y + size.y; ++y)
        for (int x = origin.x; x < origin.x + size.x; ++x)
            if (tilemap.HasTile({x, y, 0})) ++count;
    return count;
}

}  // namespace game
