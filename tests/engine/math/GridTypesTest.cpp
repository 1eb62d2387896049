/*
 * Checks integer grid cells as hash keys and the half-open box that encloses them. The first test
 * fills sets with cells and with their hashes and compares the counts.
 */
#include "engine/math/BoundsInt.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace engine {
namespace {

TEST(GridTypes, CellsKeyMapsWithoutCollisions) {
    std::unordered_set<Vector3Int> cells3;
    std::unordered_set<size_t> hashes3;
    std::unordered_set<Vector2Int> cells2;
    std::unordered_set<size_t> hashes2;
    // The ranges straddle zero, so negative coordinates are covered: 20 * 20 = 400 flat cells, and
    // 4 layers of them make 1600.
    for (int x = -10; x < 10; ++x)
        for (int y = -10; y < 10; ++y) {
            cells2.insert({x, y});
            hashes2.insert(std::hash<Vector2Int>{}({x, y}));
            for (int z = -2; z < 2; ++z) {
                cells3.insert({x, y, z});
                hashes3.insert(std::hash<Vector3Int>{}({x, y, z}));
            }
        }
    EXPECT_EQ(cells2.size(), 400u);
    // As many distinct hashes as cells means that no two cells in this range share one.
    EXPECT_EQ(hashes2.size(), 400u);
    EXPECT_EQ(cells3.size(), 1600u);
    EXPECT_EQ(hashes3.size(), 1600u);
    EXPECT_TRUE(cells3.count(Vector3Int(3, -4, 1)));
    EXPECT_EQ(Vector3Int(1, 2, 3) + Vector3Int(1, 1, 1) - Vector3Int(0, 3, 0), Vector3Int(2, 0, 4));
    EXPECT_NE(Vector2Int(1, 2), Vector2Int(2, 1));
}

TEST(GridTypes, BoundsMaxIsExclusive) {
    // Position first, then size: x runs from -1 up to -1 + 3 = 2, with 2 itself outside. The last
    // cell inside is (1, 3, 0).
    BoundsInt bounds{{-1, 2, 0}, {3, 2, 1}};
    EXPECT_EQ(bounds.xMin(), -1);
    EXPECT_EQ(bounds.xMax(), 2);
    EXPECT_EQ(bounds.yMin(), 2);
    EXPECT_EQ(bounds.yMax(), 4);
    EXPECT_EQ(bounds.zMax(), 1);
    EXPECT_TRUE(bounds.Contains({-1, 2, 0}));
    EXPECT_TRUE(bounds.Contains({1, 3, 0}));
    EXPECT_FALSE(bounds.Contains({2, 3, 0}));
    EXPECT_FALSE(bounds.Contains({0, 4, 0}));
    EXPECT_FALSE(bounds.Contains({0, 2, 1}));
    // Default bounds have no size and so contain nothing, not even the origin.
    EXPECT_FALSE(BoundsInt{}.Contains({0, 0, 0}));
}

}  // namespace
}  // namespace engine
