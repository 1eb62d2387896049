/*
 * Checks tile counting and typed collection over a tilemap, each test building its own world with
 * one grid. Tiles are placed out of order, on another layer and then cleared, so a helper that
 * trusts insertion order or the bounds alone gives a wrong answer.
 */
#include "game/core/TilemapExtensions.h"

#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Tile;
using engine::Vector3Int;

// Two sibling types under Tile make the type filter visible: asking for either must leave the
// other out, while asking for Tile takes both.
struct GroundTile : Tile {
    using Tile::Tile;
};
struct WaterTile : Tile {
    using Tile::Tile;
};

TEST(TilemapExtensionsTest, CountsAndCollectsTheGroundLayerRowByRow) {
    testing_support::TestWorld world;
    auto& tilemap = *world.CreateObject("Grid").AddComponent<engine::Tilemap>();
    auto tile = [](const std::string& name) { return std::make_shared<GroundTile>(name); };
    tilemap.SetTile({1, 1, 0}, tile("upper right"));
    tilemap.SetTile({-1, 1, 0}, tile("upper left"));
    tilemap.SetTile({0, -2, 0}, tile("bottom"));
    tilemap.SetTile({0, 0, 0}, std::make_shared<WaterTile>("water"));
    tilemap.SetTile({0, 1, 2}, tile("other layer"));
    tilemap.SetTile({5, 5, 0}, tile("cleared"));
    tilemap.SetTile({5, 5, 0}, nullptr);  // the bounds still reach it

    // Three ground tiles and one water tile remain at z 0; the tile at z 2 and the cleared cell
    // add nothing.
    EXPECT_EQ(TilemapExtensions::GetNumberOfTiles(tilemap), 4);

    std::vector<std::string> names;
    for (const GroundTile* ground : TilemapExtensions::GetTiles<GroundTile>(tilemap)) names.push_back(ground->Name());
    // Rows run from low y to high, and x rises within a row: (0,-2), then (-1,1), then (1,1), the
    // reverse of the order they were set in.
    EXPECT_EQ(names, (std::vector<std::string>{"bottom", "upper left", "upper right"}));
    EXPECT_EQ(TilemapExtensions::GetTiles<WaterTile>(tilemap).size(), 1u);
    EXPECT_EQ(TilemapExtensions::GetTiles<Tile>(tilemap).size(), 4u);
}

TEST(TilemapExtensionsTest, EmptyTilemapHasNoTiles) {
    testing_support::TestWorld world;
    auto& tilemap = *world.CreateObject("Grid").AddComponent<engine::Tilemap>();
    EXPECT_EQ(TilemapExtensions::GetNumberOfTiles(tilemap), 0);
    EXPECT_TRUE(TilemapExtensions::GetTiles<Tile>(tilemap).empty());
}

}  // namespace
}  // namespace game
