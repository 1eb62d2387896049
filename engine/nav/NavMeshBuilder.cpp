/*
 * Runs the Recast stages in one pass: triangles become a voxel height field, then a compact field
 * of the open space, then regions, contours, polygons and a detail mesh, which Detour packs into
 * one block of bytes. Each stage reads the results of earlier ones, so their order is fixed. A
 * failing stage ends the build with an empty vector and a message, and the smart pointers free
 * whatever was built so far. The polygon count is set only once the last stage has succeeded.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Recast's build objects, freed with their own functions.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T> using RecastPtr = std::unique_ptr<T, RecastDeleter>;

constexpr unsigned short kWalkableFlag = 1;
// Cells along a side of the voxel grid; Recast allocates one column per cell.
constexpr float kMaxGridSide = 8192.0f;

// The outline of a box seen from above: the convex hull of its corners on the XZ plane, as
// Recast's area marking wants it (x, y, z per vertex).
std::vector<float> Footprint(const std::array<Vector3, 8>& corners) {
    // Monotone chain hull: with the points sorted by x, then z, one sweep forwards and one back
    // keep only left turns. Corners that coincide from above give a zero cross product and drop
    // out, so an upright box's eight corners leave four vertices, or 12 floats.
    std::array<Vector3, 8> points = corners;
    std::sort(points.begin(), points.end(), [](const Vector3& a, const Vector3& b) {
        return a.x < b.x || (a.x == b.x && a.z < b.z);
    });
    auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    // Each of the 8 points is pushed at most once per sweep, so 16 slots are enough.
    std::vector<Vector3> hull(16);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {  // lower chain
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 1e-6f) --k;
        hull[k++] = points[i];
    }
    // Starts at the second to last point, since the last already ends the lower chain; the bound
    // `lower` keeps this sweep from popping that chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {  // upper chain
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 1e-6f) --k;
        hull[k++] = points[i];
    }
    std::vector<float> outline;
    // The upper chain ends on the starting point again, so the last entry is left out.
    for (size_t i = 0; i + 1 < k; ++i) outline.insert(outline.end(), {hull[i].x, 0.0f, hull[i].z});
    return outline;
}

}  // namespace

std::vector<unsigned char> NavMeshBuilder::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
    _error.clear();
    _polygons = 0;
    // Every early exit goes through here, so an empty result comes with a reason in _error.
    auto fail = [this](const char* step) {
        _error = step;
        return std::vector<unsigned char>{};
    };
    if (geometry.triangles.empty()) return fail("no walkable geometry");

    const float cs = settings.CellSize;
    const float ch = settings.CellHeight;
    // Recast counts in whole voxels. Height and radius round up and climb rounds down, so rounding
    // never lets an agent through where it does not fit. The defaults give 20 cells of height, 4
    // of climb and 2 of radius.
    const int walkableHeight = static_cast<int>(std::ceil(settings.AgentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(settings.AgentMaxClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(settings.AgentRadius / cs));
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);

    float bmin[3], bmax[3];
    rcCalcBounds(geometry.vertices.data(), vertexCount, bmin, bmax);
    bmax[1] += settings.AgentHeight;  // headroom above the highest surface
    // This must come before the size test: comparisons with NaN are false, so NaN bounds would
    // pass it and reach the conversion to int.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(bmin[i]) || !std::isfinite(bmax[i])) return fail("the walkable geometry is not finite");
    // Scene files are checked at load (NavGeometryCheck); this guards geometry made in code.
    if ((bmax[0] - bmin[0]) / cs > kMaxGridSide || (bmax[2] - bmin[2]) / cs > kMaxGridSide)
        return fail("the walkable geometry is too large for the voxel grid");
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);
    // Recast rounds the extent to the nearest cell, so at a cell size of 0.25 a strip narrower
    // than 0.125 gets no cells.
    if (width <= 0 || height <= 0) return fail("the walkable geometry has no area");

    rcContext context(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, width, height, bmin, bmax, cs, ch))
        return fail("out of memory for the height field");
    // Recast only marks the triangles that are flat enough, so the rest must start as null. Steep
    // and downward faces are still rasterised, as solid matter nobody walks on.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, settings.AgentMaxSlope, geometry.vertices.data(), vertexCount,
                            geometry.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, geometry.triangles.data(), areas.data(),
                              triangleCount, *solid, walkableClimb))
        return fail("rasterising the walkable geometry failed");
    // This filter can make a low step walkable again, so the headroom filter runs after it and can
    // still reject that step.
    rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *open))
        return fail("building the compact height field failed");
    // The compact field holds its own data, so the voxel spans can be released before the later
    // stages allocate.
    solid.reset();

    // Obstacles are cleared before erosion, so the agent radius keeps agents off them too. An
    // obstacle resting slightly above a surface still blocks it.
    for (const auto& corners : geometry.obstacles) {
        float low = corners[0].y, high = corners[0].y;
        for (const Vector3& c : corners) low = std::min(low, c.y), high = std::max(high, c.y);
        std::vector<float> outline = Footprint(corners);
        // Fewer than three vertices means the box has no area from above. The height range reaches
        // one climb below the box: with a climb of 0.4, a box whose underside is at 0.3 also
        // blocks the floor at 0.
        if (outline.size() >= 9)
            rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(outline.size() / 3),
                                 low - settings.AgentMaxClimb, high, RC_NULL_AREA, *open);
    }
    if (!rcErodeWalkableArea(&context, walkableRadius, *open)) return fail("eroding the walkable area failed");
    // The watershed regions below grow from this field, which measures distance to the area
    // borders, so it has to follow every change to the areas.
    if (!rcBuildDistanceField(&context, *open)) return fail("building the distance field failed");
    // Both limits are in cells: at the default cell size, 64 cells are 4 square units and 400
    // cells are 25.
    const int minRegionArea = 8 * 8;
    const int mergeRegionArea = 20 * 20;
    if (!rcBuildRegions(&context, *open, 0, minRegionArea, mergeRegionArea)) return fail("building regions failed");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    // Converts 12 world units to cells, 48 at the default cell size.
    const int maxEdgeLength = static_cast<int>(12.0f / cs);
    if (!contours || !rcBuildContours(&context, *open, 1.3f, maxEdgeLength, *contours))
        return fail("building contours failed");
    RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
    // Detour refuses polygons with more vertices than this constant, so the limit is applied while
    // they are built.
    if (!polygons || !rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons))
        return fail("building polygons failed");
    if (polygons->npolys == 0) return fail("nothing walkable is left");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *open, cs * 6.0f, ch, *detail))
        return fail("building the height detail failed");

    // Detour's standard query filter skips a polygon whose flags share no bit with the wanted
    // ones, so one left at 0 could not be walked on.
    for (int i = 0; i < polygons->npolys; ++i)
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params;
    // Zero stands for no off-mesh links and tile position 0, 0, 0, which suits a single tile.
    std::memset(&params, 0, sizeof(params));
    // These pointers borrow from `polygons` and `detail`, which must stay alive until
    // dtCreateNavMeshData returns.
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's size in world units, not the voxel counts used above.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.AgentMaxClimb;
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("creating the Detour data failed");
    // The buffer comes from Detour's allocator and has to go back through dtFree, so the caller
    // receives a copy in a vector.
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    _polygons = polygons->npolys;
    return tile;
}

}  // namespace engine
