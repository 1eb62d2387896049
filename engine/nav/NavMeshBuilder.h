#pragma once
// Bakes navigation mesh data with Recast: rasterises the walkable geometry, cuts the obstacles
// out, shrinks the walkable surface by the agent radius and turns what is left into the polygons
// of one Detour tile.
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSettings.h"

#include <string>
#include <vector>

namespace engine {

class NavMeshBuilder {
public:
    /// Detour tile data for dtNavMesh::init, or empty when nothing walkable is left (see Error()).
    std::vector<unsigned char> Build(const NavGeometry& geometry, const NavMeshSettings& settings);
    /// Why the last build produced nothing ("" after a success).
    const std::string& Error() const { return _error; }
    int PolygonCount() const { return _polygons; }

private:
    std::string _error;
    int _polygons = 0;
};

}  // namespace engine
