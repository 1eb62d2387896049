/*
 * Covers a grid that maps cells to shared tiles and keeps a bounding box of the cells used.
 * Setting a null tile clears a cell, but the box stays as large as it has been until it is
 * compressed.
 */
#include "engine/tilemap/Tilemap.h"

#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// A separate C++ type, so that the typed lookup has something to tell apart from a plain Tile.
struct Grass : Tile {
    Grass() : Tile("Grass") {}
};

class TilemapTest : public ::testing::Test {
protected:
    testing_support::TestWorld world{testing_support::TestWorldOptions{.registerGame = false}};
    Tilemap& tilemap = *world.CreateObject("Grid").AddComponent<Tilemap>();
    std::shared_ptr<Tile> grass = std::make_shared<Grass>();
    std::shared_ptr<Tile> stone = std::make_shared<Tile>("Stone");
};

TEST_F(TilemapTest, CellsHoldSharedTilesOfAnyKind) {
    tilemap.SetTile({2, 3}, grass);
    tilemap.SetTile({4, 3}, grass);
    tilemap.SetTile({0, 0}, stone);

    EXPECT_TRUE(tilemap.HasTile({2, 3}));
    EXPECT_FALSE(tilemap.HasTile({3, 3}));
    EXPECT_EQ(tilemap.GetTile({4, 3}), grass.get());
    EXPECT_EQ(tilemap.GetTile({3, 3}), nullptr);
    EXPECT_EQ(tilemap.GetTile<Grass>({2, 3}), grass.get());
    EXPECT_EQ(tilemap.GetTile<Grass>({0, 0}), nullptr);  // a tile, but not grass
    EXPECT_EQ(tilemap.GetTile({0, 0})->Name(), "Stone");

    // Both grass cells hold the same object; clearing one must leave the other's tile in place.
    tilemap.SetTile({2, 3}, nullptr);
    EXPECT_FALSE(tilemap.HasTile({2, 3}));
    EXPECT_EQ(tilemap.GetTile({4, 3}), grass.get());
}

TEST_F(TilemapTest, BoundsGrowWithEveryTileAndShrinkOnlyWhenCompressed) {
    EXPECT_EQ(tilemap.CellBounds(), (BoundsInt{{0, 0, 0}, {0, 0, 0}}));

    tilemap.SetTile({5, 5}, grass);
    EXPECT_EQ(tilemap.CellBounds(), (BoundsInt{{5, 5, 0}, {1, 1, 1}}));
    tilemap.SetTile({-2, 7, 1}, stone);
    EXPECT_EQ(tilemap.Origin(), Vector3Int(-2, 5, 0));
    // The used cells span x from -2 to 5, y from 5 to 7 and z from 0 to 1. Counting both ends
    // gives sizes 8, 3 and 2.
    EXPECT_EQ(tilemap.Size(), Vector3Int(8, 3, 2));

    tilemap.SetTile({-2, 7, 1}, nullptr);
    tilemap.SetTile({9, 9}, nullptr);  // clearing an empty cell outside changes nothing
    EXPECT_EQ(tilemap.CellBounds(), (BoundsInt{{-2, 5, 0}, {8, 3, 2}}));

    tilemap.CompressBounds();
    EXPECT_EQ(tilemap.CellBounds(), (BoundsInt{{5, 5, 0}, {1, 1, 1}}));
    tilemap.SetTile({5, 5}, nullptr);
    // With no tiles left, compressing returns to the zero box of a fresh map instead of keeping
    // the last cell.
    tilemap.CompressBounds();
    EXPECT_EQ(tilemap.CellBounds(), (BoundsInt{}));
}

}  // namespace
}  // namespace engine
