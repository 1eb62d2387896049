#pragma once
// A top-down picture of the table in the loaded scene, as the game draws it (without the
// interface): looking straight down on the cells minX..maxX by minY..maxY (a cell is the unit
// square round its whole-numbered centre), cropped to just those cells, up the table at the top.
#include "engine/render/Texture2D.h"

namespace engine {
class Engine;
}

namespace heatmap {

class TablePicture {
public:
    /// Needs an engine that draws (a window or the offscreen driver).
    static engine::Texture2D Take(engine::Engine& engine, int minX, int maxX, int minY, int maxY);
};

}  // namespace heatmap
