#pragma once
// The positions heatmap drawn over a top-down picture of the table, so one glance shows where
// on the table the ball spends its time: every cell the ball reached is tinted with the
// gradient's colour at t = its count / the largest count, at `opacity` times that colour's alpha
// times a strength rising from 0.3 (a cell crossed once) to 1 (the busiest) with the square root
// of t, so busy cells stand out; cells it never reached show the table untouched.
#include "engine/math/Gradient.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace game {

class HeatmapOverlay {
public:
    /// `table` covers exactly the grid's cells: its width spans samples.size() cells, its height
    /// samples[0].size(), pixel (0, 0) at the bottom-left cell. The result has the picture's size.
    static engine::Texture2D Compose(const engine::Texture2D& table, const std::vector<std::vector<int>>& samples,
                                     const engine::Gradient& gradient, float opacity);
};

}  // namespace game
