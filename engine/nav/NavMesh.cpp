/*
 * Turns geometry into a Detour mesh and answers nearest-point and path queries on it. Detour reads
 * the tile straight from _data, and _query reads _mesh, so Build creates them in that order and
 * Clear releases them in reverse. Until a Build succeeds, FindNearest returns false and FindPath
 * returns 0. A failed Build also leaves no mesh, because the old one is cleared first.
 */
#include "engine/nav/NavMesh.h"

#include "engine/log/Log.h"
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {

// FindNearest and FindPath hand NavPolyRef pointers directly to Detour, so the types must match
// exactly.
static_assert(std::is_same_v<dtPolyRef, NavPolyRef>, "Detour must use 32-bit polygon references");

namespace {
// Limits the nodes one path search may use; a search that runs out yields a partial route.
constexpr int kSearchNodes = 2048;
// How far around a point the first, cheap nearest-polygon search looks.
constexpr float kNearHalfExtents[3] = {2.0f, 4.0f, 2.0f};
}  // namespace

NavMesh::NavMesh() : _mesh(nullptr, dtFreeNavMesh), _query(nullptr, dtFreeNavMeshQuery), _filter(std::make_unique<dtQueryFilter>()) {}

// Defined here, where dtQueryFilter is a complete type that unique_ptr can delete.
NavMesh::~NavMesh() = default;

// The bounds keep their old values, so they mean something only while IsBuilt is true.
void NavMesh::Clear() {
    _query.reset();
    _mesh.reset();
    _data.clear();
    _polygons = 0;
}

bool NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
    Clear();
    NavMeshBuilder builder;
    _data = builder.Build(geometry, settings);
    if (_data.empty()) {
        LogWarning("Navigation mesh not built: {}", builder.Error());
        return false;
    }
    _mesh.reset(dtAllocNavMesh());
    _query.reset(dtAllocNavMeshQuery());
    // Flag 0 tells Detour not to free the tile, so _data must stay unchanged as long as _mesh
    // exists.
    if (!_mesh || dtStatusFailed(_mesh->init(_data.data(), static_cast<int>(_data.size()), 0)) || !_query ||
        dtStatusFailed(_query->init(_mesh.get(), kSearchNodes))) {
        LogError("Navigation mesh: Detour refused the baked data");
        Clear();
        return false;
    }
    // The cast selects the const getTile, the overload Detour makes public.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*_mesh).getTile(0);
    _boundsMin = {tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]};
    _boundsMax = {tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]};
    _polygons = builder.PolygonCount();
    LogInfo("Navigation mesh: {} polygons from {} triangles and {} obstacles", _polygons, geometry.triangles.size() / 3,
            geometry.obstacles.size());
    return true;
}

bool NavMesh::FindNearest(const Vector3& point, NavPolyRef& poly, Vector3& nearest) const {
    if (!IsBuilt()) return false;
    const float center[3] = {point.x, point.y, point.z};
    float found[3];
    // Zero is Detour's null reference, and the tests below read it as nothing found.
    poly = 0;
    _query->findNearestPoly(center, kNearHalfExtents, _filter.get(), &poly, found);
    if (!poly) {
        // Far from the mesh: search a box that holds all of it.
        float everywhere[3];
        // Reaches past the farther bound on each axis: with bounds 0 to 10 and a point at 50, the
        // half extent is 51 and the search covers -1 to 101.
        for (int axis = 0; axis < 3; ++axis)
            everywhere[axis] =
                std::max(std::abs(point[axis] - _boundsMin[axis]), std::abs(point[axis] - _boundsMax[axis])) + 1.0f;
        _query->findNearestPoly(center, everywhere, _filter.get(), &poly, found);
    }
    if (!poly) return false;
    nearest = {found[0], found[1], found[2]};
    return true;
}

int NavMesh::FindPath(NavPolyRef start, const Vector3& startPoint, NavPolyRef target, const Vector3& targetPoint,
                      NavPolyRef* path, int maxPath, Vector3& end) const {
    if (!IsBuilt()) return 0;
    const float from[3] = {startPoint.x, startPoint.y, startPoint.z};
    const float to[3] = {targetPoint.x, targetPoint.y, targetPoint.z};
    int count = 0;
    // Detour counts a partial route as a success, so an unreachable target gets past this test and
    // is handled below.
    if (dtStatusFailed(_query->findPath(start, target, from, to, _filter.get(), path, &count, maxPath)) || count == 0)
        return 0;
    end = targetPoint;
    // A complete route ends in the target polygon; any other last polygon marks a partial one.
    if (path[count - 1] != target) {
        // Unreachable (or too far for the corridor): stop where the route comes closest.
        float closest[3];
        if (dtStatusSucceed(_query->closestPointOnPoly(path[count - 1], to, closest, nullptr)))
            end = {closest[0], closest[1], closest[2]};
    }
    return count;
}

}  // namespace engine
