#pragma once
// A uniform grid over the ground plane that sorts points into cells, so each agent meets only
// the agents of its own and the eight surrounding cells. Rebuilt every frame into reused buffers.
#include "engine/math/Vector3.h"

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

    /// Calls visit(index) for every point in the cell of `point` and the cells around it.
    template <typename Visit> void ForEachNear(const Vector3& point, Visit visit) const {
        const int cx = CellX(point), cz = CellZ(point);
        for (int z = cz - 1; z <= cz + 1; ++z) {
            if (z < 0 || z >= _rows) continue;
            for (int x = cx - 1; x <= cx + 1; ++x) {
                if (x < 0 || x >= _columns) continue;
                const int cell = z * _columns + x;
                for (int i = _cellStart[cell]; i < _cellStart[cell + 1]; ++i) visit(_sorted[i]);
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
