#pragma once
// The baked navigation mesh of the loaded scenes and the queries agents run on it (nearest
// point, path). One Detour tile; poly references are Detour's 32-bit ones.
#include "engine/math/Vector3.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSettings.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

using NavPolyRef = uint32_t;

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Replaces the mesh with one baked from `geometry`. Without anything walkable there is no
    /// mesh afterwards; the reason is logged.
    bool Build(const NavGeometry& geometry, const NavMeshSettings& settings);
    void Clear();
    bool IsBuilt() const { return _query != nullptr; }
    int PolygonCount() const { return _polygons; }
    Vector3 BoundsMin() const { return _boundsMin; }
    Vector3 BoundsMax() const { return _boundsMax; }

    /// The point of the mesh nearest to `point` (anywhere on the mesh if nothing is close) and
    /// the polygon holding it. False without a mesh.
    bool FindNearest(const Vector3& point, NavPolyRef& poly, Vector3& nearest) const;
    /// Polygons from `start` towards `target` (at most maxPath). When the target cannot be
    /// reached the route ends at the reachable point nearest to it; `end` receives the route's
    /// end point either way. Returns the polygon count (0 on failure).
    int FindPath(NavPolyRef start, const Vector3& startPoint, NavPolyRef target, const Vector3& targetPoint,
                 NavPolyRef* path, int maxPath, Vector3& end) const;

    dtNavMeshQuery& Query() const { return *_query; }
    const dtQueryFilter& Filter() const { return *_filter; }

private:
    std::vector<unsigned char> _data;  // the tile, owned here rather than by Detour
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> _mesh;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> _query;
    std::unique_ptr<dtQueryFilter> _filter;
    int _polygons = 0;
    Vector3 _boundsMin;
    Vector3 _boundsMax;
};

}  // namespace engine
