#pragma once
// A uniform grid over the ground plane that sorts points into cells, so each agent meets only
// the agents of its own and the eight surrounding cells, each pair once. Rebuilt every frame into
// reused buffers.
#include "engine/math/Vector3.h"

#include <algorithm>
#include <vector>

namespace engine {

class NavAgentGrid {
public:
    /// Sorts the points into square cells of at least `cellSize` covering min..max on X and Z;
    /// points outside fall into the border cells.
    void Build(const std::vector<Vector3>& points, const Vector3& min, const Vector3& max, float cellSize);

    /// Room for `points` points, so that Build allocates nothing up to that many.
    void Reserve(size_t points) {
        _cellOf.reserve(points);
        _sorted.reserve(points);
    }

    /// The points' indices in cell order: the positions ForEachPair hands out.
    const std::vector<int>& Sorted() const { return _sorted; }

    /// Calls visit(p, q) once for every two points in the same or neighbouring cells, as their
    /// positions in Sorted() (p < q within a cell). Each cell meets the rest of itself and the
    /// cells after it (the next one in its row, the three above), so no pair comes twice.
    template <typename Visit> void ForEachPair(Visit visit) const {
        for (int z = 0; z < _rows; ++z) {
            for (int x = 0; x < _columns; ++x) {
                const auto cell = static_cast<size_t>(z * _columns + x);
                const int begin = _cellStart[cell], end = _cellStart[cell + 1];
                if (begin == end) continue;
                // The cell's own later points and the next cell's are one run of the sorted
                // points, as are the three cells of the row above.
                const int sameEnd = _cellStart[cell + (x + 1 < _columns ? 2 : 1)];
                int upBegin = 0, upEnd = 0;
                if (z + 1 < _rows) {
                    const auto up = static_cast<size_t>((z + 1) * _columns);
                    upBegin = _cellStart[up + static_cast<size_t>(std::max(x - 1, 0))];
                    upEnd = _cellStart[up + static_cast<size_t>(std::min(x + 1, _columns - 1)) + 1];
                }
                for (int p = begin; p < end; ++p) {
                    for (int q = p + 1; q < sameEnd; ++q) visit(p, q);
                    for (int q = upBegin; q < upEnd; ++q) visit(p, q);
                }
            }
        }
    }

private:
    int CellX(const Vector3& p) const;
    int CellZ(const Vector3& p) const;

    Vector3 _min;
    float _inverseCell = 1.0f;
    int _columns = 0;
    int _rows = 0;
    std::vector<int> _cellStart;  // per cell, the first entry of _sorted; one extra at the end
    std::vector<int> _cellOf;     // per point
    std::vector<int> _sorted;     // point indices grouped by cell
};

}  // namespace engine
