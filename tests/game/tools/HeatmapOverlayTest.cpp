// The overlay tints only the cells the ball reached, more for busier ones, over a picture that
// may have several pixels per cell.
#include "game/tools/HeatmapOverlay.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Color;

TEST(HeatmapOverlay, TintsReachedCellsByTheirCountAndLeavesTheOthersAsTheTable) {
    const Color grey(0.5f, 0.5f, 0.5f);
    engine::Texture2D table(6, 4, grey);  // 3 x 2 cells of 2 x 2 pixels
    const std::vector<std::vector<int>> samples = {{4, 0}, {0, 1}, {0, 0}};
    const engine::Gradient red({{0, Color::Red()}, {1, Color::Red()}}, {});
    engine::Texture2D overlay = HeatmapOverlay::Compose(table, samples, red, 1);
    ASSERT_EQ(overlay.Width(), 6);
    ASSERT_EQ(overlay.Height(), 4);
    for (int x : {0, 1})
        for (int y : {0, 1}) EXPECT_EQ(overlay.GetPixel(x, y), Color::Red());  // the busiest cell: fully tinted
    // The cell (1, 1), reached a quarter as often: 0.3 + 0.7 * sqrt(0.25) = 0.65 of the way to red.
    EXPECT_NEAR(overlay.GetPixel(3, 3).r, 0.5f + 0.5f * 0.65f, 1 / 255.0f);
    EXPECT_NEAR(overlay.GetPixel(2, 2).g, 0.5f * 0.35f, 1 / 255.0f);
    for (int x : {4, 5, 0, 1})
        EXPECT_EQ(overlay.GetPixel(x, x < 4 ? 3 : 0), table.GetPixel(0, 0)) << x;  // never reached
    // Opacity 0 and an empty grid leave the picture as it was.
    EXPECT_EQ(HeatmapOverlay::Compose(table, samples, red, 0).Pixels(), table.Pixels());
    EXPECT_EQ(HeatmapOverlay::Compose(table, {{0, 0}, {0, 0}, {0, 0}}, red, 1).Pixels(), table.Pixels());
}

}  // namespace
}  // namespace game
