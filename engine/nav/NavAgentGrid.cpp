#include "engine/nav/NavAgentGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Keeps the grid small when agents are tiny next to the area they walk on.
constexpr int kMaxCellsPerSide = 256;
}  // namespace

int NavAgentGrid::CellX(const Vector3& p) const {
    return std::clamp(static_cast<int>((p.x - _min.x) * _inverseCell), 0, _columns - 1);
}

int NavAgentGrid::CellZ(const Vector3& p) const {
    return std::clamp(static_cast<int>((p.z - _min.z) * _inverseCell), 0, _rows - 1);
}

void NavAgentGrid::Build(const std::vector<Vector3>& points, const Vector3& min, const Vector3& max, float cellSize) {
    const float width = std::max(max.x - min.x, 0.0f);
    const float depth = std::max(max.z - min.z, 0.0f);
    cellSize = std::max({cellSize, width / kMaxCellsPerSide, depth / kMaxCellsPerSide, 1e-3f});
    _min = min;
    _inverseCell = 1.0f / cellSize;
    _columns = static_cast<int>(width * _inverseCell) + 1;
    _rows = static_cast<int>(depth * _inverseCell) + 1;

    const size_t cells = static_cast<size_t>(_columns * _rows);
    _cellStart.assign(cells + 1, 0);
    _cellOf.resize(points.size());
    _sorted.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        _cellOf[i] = CellZ(points[i]) * _columns + CellX(points[i]);
        ++_cellStart[static_cast<size_t>(_cellOf[i])];
    }
    // Running totals make each entry the end of its cell; filling backwards moves it to the start.
    for (size_t c = 1; c < cells; ++c) _cellStart[c] += _cellStart[c - 1];
    _cellStart[cells] = static_cast<int>(points.size());
    for (size_t i = points.size(); i-- > 0;)
        _sorted[static_cast<size_t>(--_cellStart[static_cast<size_t>(_cellOf[i])])] = static_cast<int>(i);
}

}  // namespace engine
