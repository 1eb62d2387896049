// siegeball-heatmap draws the level's table offscreen and tints the cells the ball reached: the
// tint lands on the right cell, not mirrored nor shifted, and the rest shows the table.
#include "app/heatmap/HeatmapCli.h"
#include "engine/render/Texture2D.h"
#include "game/tools/SerializedLevelData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace heatmap {
namespace {

namespace fs = std::filesystem;
using engine::Color;

TEST(HeatmapOverlayPicture, TheHeatLiesOnTheCellsTheBallReachedOverTheTable) {
    const fs::path folder = fs::temp_directory_path() / ("siegeball-overlay-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // One busy cell in the upper left of the table's grass.
    ASSERT_TRUE((game::SerializedLevelData{"TableTest", std::vector<engine::Vector3>(20, {-15, 0.5f, 36}), {}}.Save(folder / "r.json")));
    const std::string record = (folder / "r.json").string(), data = (folder / "data").string();
    const char* argv[] = {"siegeball-heatmap", record.c_str(), "--data-dir", data.c_str(), "--gradient", "0:#FF00FF,1:#FF00FF",
                          "--opacity", "1"};
    std::ostringstream out, err;
    ASSERT_EQ(HeatmapCli::Run(8, argv, out, err), 0) << err.str();
    EXPECT_THAT(out.str(), ::testing::HasSubstr("Heatmap overlay of TableTest written to"));

    engine::Texture2D overlay;
    ASSERT_TRUE(overlay.LoadImage(folder / "data" / "Miscellaneous" / "hm-overlay.png"));
    fs::remove_all(folder);
    // The picture spans the 41 x 69 cells from (-20, -6), up the table at the top.
    ASSERT_NEAR(static_cast<double>(overlay.Width()) / overlay.Height(), 41.0 / 69.0, 0.01);
    auto centreOf = [&](int x, int z) {
        return overlay.GetPixel(static_cast<int>((x + 20 + 0.5) * overlay.Width() / 41),
                                static_cast<int>((z + 6 + 0.5) * overlay.Height() / 69));
    };
    const Color magenta(1, 0, 1);
    EXPECT_EQ(centreOf(-15, 36), magenta);
    for (auto [x, z] : {std::pair{15, 36}, {-15, 22}, {-13, 36}, {-15, 38}}) {
        Color table = centreOf(x, z);
        EXPECT_FALSE(table.r > 0.9f && table.g < 0.1f && table.b > 0.9f) << x << ", " << z;
        EXPECT_GT(table.r + table.g + table.b, 0.5f) << "the table (grass or road) at " << x << ", " << z;
    }
}

}  // namespace
}  // namespace heatmap
