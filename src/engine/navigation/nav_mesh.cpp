/*
 * Turns triangles into a navigation mesh with Recast and answers nearest-point and path queries on
 * it with Detour. Geometry is gathered as flat vertex and index arrays, which Build checks,
 * voxelises, shrinks by the agent's radius and cuts into polygons, then packs into a single Detour
 * tile. Both queries first bring their points onto a polygon through Impl::Nearest and give up
 * when it returns 0. Another geometry or agent size needs another Build. One mesh at a time is
 * shared with the agents through the active pointer.
 */
#include "engine/navigation/nav_mesh.h"

#include "base/error.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Shared ownership keeps a replaced mesh alive for as long as a caller still holds what Active()
// returned.
std::shared_ptr<NavMesh> active;

// Bounds both the polygons and the corners of one path. A longer route is cut after its first 256
// polygons, so it does not end on the target polygon and is reported as Partial.
constexpr int maxPolygons = 256;
constexpr int maxSearchNodes = 2048;

bool Finite(base::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void RequireFinite(base::Vector3 v, const char* what) {
    if (!Finite(v)) throw base::ArgumentError(std::string(what) + " must be finite");
}

// Recast hands out its buffers through allocation functions; these free them on every path out.
template <class T, void (*Free)(T*)>
struct Owned {
    // Owned by this struct alone: a copy would free the same buffer twice, so each instance stays
    // a local of Build.
    T* value;
    ~Owned() { Free(value); }
    T* operator->() const { return value; }
    T& operator*() const { return *value; }
};

}  // namespace

void NavMeshGeometry::AddPlane(base::Vector3 center, base::Vector2 size) {
    RequireFinite(center, "plane centre");
    // Written as a negated "all good" test. Zero would give triangles without area and a negative
    // size would flip the winding, so that the plane faces down.
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0))
        throw base::ArgumentError("plane size must be positive and finite");
    // Indices count whole vertices of three floats, so with 12 floats already stored the next
    // corner is number 4. Taken before the insert, it lets several shapes share the arrays.
    const int first = static_cast<int>(vertices.size() / 3);
    const float x0 = center.x - size.x / 2, x1 = center.x + size.x / 2;
    const float z0 = center.z - size.y / 2, z1 = center.z + size.y / 2;
    for (const auto& [x, z] : {std::pair{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}})
        vertices.insert(vertices.end(), {x, center.y, z});
    // For a 10 by 10 plane at the origin the first triangle runs (-5,-5), (-5,5), (5,5) in x and
    // z. Its normal points up, which is what makes the slope test accept it as ground.
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void NavMeshGeometry::AddBox(base::Vector3 center, base::Vector3 size) {
    RequireFinite(center, "box centre");
    if (!(Finite(size) && size.x > 0 && size.y > 0 && size.z > 0))
        throw base::ArgumentError("box size must be positive and finite");
    const int first = static_cast<int>(vertices.size() / 3);
    const base::Vector3 h = size / 2;
    // Corners: bit 0 picks +x, bit 1 +y, bit 2 +z.
    for (int i = 0; i < 8; ++i)
        vertices.insert(vertices.end(), {center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                                         center.z + ((i & 4) ? h.z : -h.z)});
    // Each face wound so that its normal points out of the box.
    const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 4, 6, 2},
                             {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& f : faces)
        triangles.insert(triangles.end(), {first + f[0], first + f[1], first + f[2], first + f[0],
                                           first + f[2], first + f[3]});
}

// Keeps the Detour types out of the header. The pointers start null, so an Impl dropped halfway
// through Build still destroys cleanly.
struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavMeshSettings settings;

    ~Impl() {
        // The query goes first because it refers to the mesh.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // Returns the polygon nearest to position, or 0, Detour's null reference, when there is none
    // or the input is unusable. The output point is meaningful only with a non-zero result. The
    // search box reaches out by its extents in both directions, so an agent height of 2 searches 4
    // up and 4 down.
    dtPolyRef Nearest(base::Vector3 position, float reach, float* point) const {
        if (!Finite(position) || !(reach >= 0)) return 0;
        const float center[3] = {position.x, position.y, position.z};
        const float extents[3] = {reach, settings.agentHeight * 2, reach};
        dtPolyRef ref = 0;
        if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, point))) return 0;
        return ref;
    }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
// Defaulted here rather than in the header, as unique_ptr needs the complete Impl to delete it.
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    // The vectors are public and can be filled without AddPlane or AddBox, so everything is
    // checked again before Recast reads the raw arrays. The index test also guarantees at least
    // one vertex for the bounds below.
    if (triangleCount == 0) throw base::ArgumentError("navigation geometry is empty");
    for (const float v : geometry.vertices)
        if (!std::isfinite(v)) throw base::ArgumentError("navigation geometry must be finite");
    for (const int index : geometry.triangles)
        if (index < 0 || index >= vertexCount)
            throw base::ArgumentError("navigation triangle outside the vertices");
    const auto positive = [](float value) { return std::isfinite(value) && value > 0; };
    if (!positive(settings.agentRadius) || !positive(settings.agentHeight) || !positive(settings.cellSize) ||
        !(settings.maxClimb >= 0) || !std::isfinite(settings.maxClimb) || !(settings.maxSlopeDegrees > 0) ||
        settings.maxSlopeDegrees >= 90)
        throw base::ArgumentError("navigation settings out of range");

    // Recast counts in cells, not world units. Height and radius round up and climb rounds down,
    // so rounding never grants the agent more room or a higher step than it has. With the defaults
    // a radius of 0.5 over cells of 0.2 is 2.5, hence 3 cells.
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellSize / 2;
    config.walkableSlopeAngle = settings.maxSlopeDegrees;
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12 / config.cs);
    config.maxSimplificationError = 1.3f;
    // Areas in cells: at a cell size of 0.2 a region of 64 cells covers 2.56 square units, and 400
    // cells cover 16.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Six is the most vertices per polygon that Detour accepts, so raising this makes
    // dtCreateNavMeshData fail.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(geometry.vertices.data(), vertexCount, config.bmin, config.bmax);
    // At a cell of 0.2, ground of 400 by 400 units gives 2000 by 2000 cells, exactly the 4,000,000
    // still allowed. The product is taken as long long because it could overflow an int.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // A grid this large would take gigabytes; such a world wants a coarser cell.
    if (static_cast<long long>(config.width) * config.height > 4'000'000)
        throw base::ArgumentError("navigation geometry too large for its cell size");

    rcContext context(false);
    const auto fail = [](const char* step) {
        return base::Error(std::string("navigation mesh: ") + step + " failed");
    };
    Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    if (!rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                             config.cs, config.ch))
        throw fail("the height field");
    // Starts every triangle as unwalkable, since the marking only sets those flat enough. Steep
    // ones are rasterised all the same, which is how walls come to block the way.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                            geometry.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, geometry.triangles.data(),
                              areas.data(), triangleCount, *solid, config.walkableClimb))
        throw fail("rasterising");
    // This filter makes low steps walkable while the next two take walkability away at ledges and
    // under low ceilings. Run after them, it could give back what they removed.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact{rcAllocCompactHeightfield()};
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact))
        throw fail("the compact height field");
    // Pulls the walkable area back from walls and edges by the agent's radius, so that paths can
    // treat the agent as a point. It has to come before the regions, which are grown from what is
    // left.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) throw fail("eroding");
    // The region step reads this distance field and cannot run without it.
    if (!rcBuildDistanceField(&context, *compact)) throw fail("the distance field");
    if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea))
        throw fail("regions");
    Owned<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
    if (!rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
        throw fail("contours");
    Owned<rcPolyMesh, rcFreePolyMesh> polygons{rcAllocPolyMesh()};
    if (!rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) throw fail("polygons");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail{rcAllocPolyMeshDetail()};
    if (!rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                               config.detailSampleMaxError, *detail))
        throw fail("the detail mesh");
    // Tested here for a clear message, because Detour would refuse an empty mesh with no more than
    // a plain failure.
    if (polygons->npolys == 0) throw base::Error("navigation mesh: the geometry has no walkable surface");
    // Flags start at 0, and the default query filter passes only polygons with some flag set.
    // Without this loop the mesh would build but no query would find anything on it.
    for (int i = 0; i < polygons->npolys; ++i)
        if (polygons->areas[i] == RC_WALKABLE_AREA) polygons->flags[i] = 1;

    dtNavMeshCreateParams params{};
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
    // These three are in world units, unlike their namesakes in config, which are in cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    std::memcpy(params.bmin, polygons->bmin, sizeof params.bmin);
    std::memcpy(params.bmax, polygons->bmax, sizeof params.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    // Adds the bounding volume tree that speeds up finding the polygons within a search box.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) throw fail("the mesh data");

    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh takes over data and frees it with the tile, but only once
    // init succeeds. On failure it still belongs to this function.
    if (dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw fail("the mesh");
    }
    impl->query = dtAllocNavMeshQuery();
    if (dtStatusFailed(impl->query->init(impl->mesh, maxSearchNodes))) throw fail("the path finder");
    // The constructor is private, which rules out make_shared.
    return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

std::shared_ptr<NavMesh> NavMesh::Active() {
    return active;
}

void NavMesh::SetActive(std::shared_ptr<NavMesh> mesh) {
    active = std::move(mesh);
}

std::optional<base::Vector3> NavMesh::NearestPoint(base::Vector3 position, float reach) const {
    float point[3];
    if (!impl->Nearest(position, reach, point)) return std::nullopt;
    return base::Vector3{point[0], point[1], point[2]};
}

NavPath NavMesh::FindPath(base::Vector3 from, base::Vector3 to) const {
    NavPath path;
    float start[3], end[3];
    // With the default radius of 0.5 either end may lie about 1 unit to the side of the mesh.
    const float reach = impl->settings.agentRadius * 2;
    const dtPolyRef startRef = impl->Nearest(from, reach, start);
    const dtPolyRef endRef = impl->Nearest(to, reach, end);
    if (!startRef || !endRef) return path;
    dtPolyRef polygons[maxPolygons];
    int count = 0;
    const dtStatus status =
        impl->query->findPath(startRef, endRef, start, end, &impl->filter, polygons, &count, maxPolygons);
    // An early return leaves the status at its default, Invalid, with no corners.
    if (dtStatusFailed(status) || count == 0) return path;
    // When the end is not reached the path stops at the nearest point of its last polygon.
    float last[3] = {end[0], end[1], end[2]};
    const bool reached = polygons[count - 1] == endRef;
    if (!reached) impl->query->closestPointOnPoly(polygons[count - 1], end, last, nullptr);
    float corners[maxPolygons * 3];
    int cornerCount = 0;
    if (dtStatusFailed(impl->query->findStraightPath(start, last, polygons, count, corners, nullptr, nullptr,
                                                     &cornerCount, maxPolygons)))
        return path;
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back({corners[3L * i], corners[3L * i + 1], corners[3L * i + 2]});
    // Complete needs both the target polygon at the end of the path and a search that did not
    // settle for a partial result.
    path.status = reached && !dtStatusDetail(status, DT_PARTIAL_RESULT) ? NavPathStatus::Complete
                                                                        : NavPathStatus::Partial;
    return path;
}

int NavMesh::PolygonCount() const {
    const dtNavMesh& mesh = *impl->mesh;
    // Build makes a mesh of one tile, so tile 0 holds every polygon.
    const dtMeshTile* tile = mesh.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

}  // namespace engine
