// The neighbour grid behind the agents' push: every two points less than a cell apart are handed
// out exactly once, at the borders too and for points outside the covered area.
#include "engine/nav/NavAgentGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(NavAgentGridTest, HandsOutEveryPairWithinACellOnceIncludingAtAndBeyondTheBorders) {
    const Vector3 min{-4, 0, -2}, max{4, 0, 6};
    const float cell = 1.1f;
    std::vector<Vector3> points;
    // A lattice finer than the cells, spilling past every border, with two points on one spot.
    for (float x = -5.0f; x <= 5.0f; x += 0.37f)
        for (float z = -3.0f; z <= 7.0f; z += 0.41f) points.push_back({x, 0, z});
    points.push_back(points[7]);
    NavAgentGrid grid;
    grid.Build(points, min, max, cell);

    const size_t n = points.size();
    std::vector<int> visits(n * n, 0);
    grid.ForEachPair([&](int p, int q) {
        const auto a = static_cast<size_t>(grid.Sorted()[static_cast<size_t>(p)]);
        const auto b = static_cast<size_t>(grid.Sorted()[static_cast<size_t>(q)]);
        ++visits[std::min(a, b) * n + std::max(a, b)];
        EXPECT_NE(a, b);
    });
    for (size_t a = 0; a < n; ++a) {
        for (size_t b = a + 1; b < n; ++b) {
            const int seen = visits[a * n + b];
            EXPECT_LE(seen, 1) << a << " and " << b;
            const float dx = points[a].x - points[b].x, dz = points[a].z - points[b].z;
            if (std::sqrt(dx * dx + dz * dz) < cell) {
                EXPECT_EQ(seen, 1) << "(" << points[a].x << ", " << points[a].z << ") and (" << points[b].x << ", "
                                   << points[b].z << ")";
            }
        }
    }
}

}  // namespace
}  // namespace engine
