#include "servers/navigation_3d/detour_nav_mesh.h"

#include "servers/navigation_3d/map_polygons.h"

#include <godot_cpp/core/error_macros.hpp>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::navigation {

// The corridor's uint32_t buffer is handed to Detour as dtPolyRef, so a Detour built with 64-bit
// references has to fail here.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "the corridor is kept as 32-bit polygon references");

const int32_t DetourNavMesh::MAX_POLYGON_VERTICES = DT_VERTS_PER_POLYGON;

namespace {

using godot::real_t;
using godot::Vector3;

// Detour stores vertices as 16-bit steps from the tile's corner; the step is as fine as the map's size allows.
constexpr real_t MAX_QUANTISED = 65000;
constexpr real_t FINEST_STEP = 0.001f;
// Polygons nearer than this are found by a first, small search; farther ones by one that covers the mesh.
constexpr real_t NEAR_SEARCH_EXTENT = 4;
// Points farther than this off the mesh's box are queried from this far along the way in: Detour's squared distances
// in float would overflow, and already tie between points a metre apart on the mesh well before that.
constexpr real_t FAR_OFF = 1000;
// Fills the unused vertex slots of a polygon as well as marking edges with nothing across them.
constexpr uint16_t NO_NEIGHBOUR = 0xffff;
// Detour's neighbour indices keep the high bit for tile borders.
constexpr int32_t MAX_POLYGONS = 0x7fff;
// Detour numbers its search nodes with 16 bits and refuses to prepare a query with more than this.
constexpr int MAX_SEARCH_NODES = 65535;
constexpr uint16_t ALL_FLAGS = 0xffff;
constexpr int FLAG_COUNT = 16;

// A point as Detour takes it.
struct DetourPoint {
    float xyz[3];
    explicit DetourPoint(const Vector3 &p_v) : xyz{p_v.x, p_v.y, p_v.z} {}
};

Vector3 from_detour(const float *p_xyz) {
    return Vector3(p_xyz[0], p_xyz[1], p_xyz[2]);
}

Vector3 lower_corner(const Vector3 &p_a, const Vector3 &p_b) {
    return Vector3(std::min(p_a.x, p_b.x), std::min(p_a.y, p_b.y), std::min(p_a.z, p_b.z));
}

Vector3 upper_corner(const Vector3 &p_a, const Vector3 &p_b) {
    return Vector3(std::max(p_a.x, p_b.x), std::max(p_a.y, p_b.y), std::max(p_a.z, p_b.z));
}

// The polygon nearest to a point, among those a query over the mesh's own box hands over.
class NearestPolygonQuery : public dtPolyQuery {
public:
    NearestPolygonQuery(const dtNavMeshQuery &p_query, const float *p_point) : query(p_query), point(p_point) {}

    // Detour may hand the polygons over in several batches, so the best result so far is kept in
    // the members between calls. The strict comparison keeps the first of equally near polygons,
    // and nearest stays 0 when no polygon is handed over.
    void process(const dtMeshTile *, dtPoly **, dtPolyRef *p_refs, int p_count) override {
        for (int i = 0; i < p_count; i++) {
            float closest[3];
            query.closestPointOnPoly(p_refs[i], point, closest, nullptr);
            const float distance = dtVdistSqr(point, closest);
            if (distance < nearest_distance) {
                nearest_distance = distance;
                nearest = p_refs[i];
                std::copy_n(closest, 3, nearest_point);
            }
        }
    }

    dtPolyRef nearest = 0;
    float nearest_point[3] = {};

private:
    // Both are borrowed from the caller and must outlive the search.
    const dtNavMeshQuery &query;
    const float *point;
    float nearest_distance = std::numeric_limits<float>::max();
};

// Turns offsets from the mesh's lower corner into Detour's steps, with one step size for all three
// axes. Offsets must not be negative, which holds because the origin is the minimum of all
// vertices.
struct Quantisation {
    Vector3 origin;
    real_t step = FINEST_STEP;

    uint16_t steps(real_t p_offset) const { return uint16_t(std::lround(p_offset / step)); }
};

// Detour walks the edges the other way round from the engine: reversed, edge k is the engine's edge n - 2 - k.
void write_polygon(const MapPolygons::Polygon &p_polygon, uint16_t *r_slots) {
    const int32_t count = int32_t(p_polygon.vertices.size());
    for (int32_t k = 0; k < count; k++) {
        r_slots[k] = uint16_t(p_polygon.vertices[count - 1 - k]);
        // For a triangle a, b, c the slots become c, b, a. Slot edge 0, from c to b, takes the
        // neighbour of engine edge 1, slot edge 1 that of edge 0, and slot edge 2 that of edge 2.
        // Adding count keeps the last index from going negative before the remainder is taken.
        const int32_t neighbour = p_polygon.neighbours[(count - 2 - k + count) % count];
        r_slots[DT_VERTS_PER_POLYGON + k] = neighbour < 0 ? NO_NEIGHBOUR : uint16_t(neighbour);
    }
}

} // namespace

// A polygon reference of 0 means that nothing passed the filter, and the point then has no
// meaning.
struct DetourNavMesh::NearestPoint {
    dtPolyRef polygon = 0;
    Vector3 point;
};

std::unique_ptr<DetourNavMesh> DetourNavMesh::build(const MapPolygons &p_polygons) {
    if (p_polygons.polygons.empty()) {
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique. When create() fails, the
    // destructor releases whatever it had allocated by then.
    std::unique_ptr<DetourNavMesh> mesh(new DetourNavMesh());
    return mesh->create(p_polygons) ? std::move(mesh) : nullptr;
}

DetourNavMesh::~DetourNavMesh() {
    // Detour's free functions accept null, so this also serves a mesh whose creation stopped
    // halfway. The query goes first because it refers to the navigation mesh.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(navmesh);
}

bool DetourNavMesh::create(const MapPolygons &p_polygons) {
    polygon_count = int32_t(p_polygons.polygons.size());
    ERR_FAIL_COND_V_MSG(polygon_count > MAX_POLYGONS, false,
                        "A navigation map has more polygons than one Detour tile holds; it gives no paths.");
    // Index 0xffff is kept for empty slots, so no vertex may have it.
    ERR_FAIL_COND_V_MSG(p_polygons.vertices.size() >= 0xffff, false,
                        "A navigation map has more vertices than one Detour tile holds; it gives no paths.");

    // Reading the first vertex relies on build() having turned away a map without polygons.
    bounds_min = bounds_max = p_polygons.vertices[0];
    for (const Vector3 &vertex : p_polygons.vertices) {
        bounds_min = lower_corner(bounds_min, vertex);
        bounds_max = upper_corner(bounds_max, vertex);
    }
    const Vector3 size = bounds_max - bounds_min;
    // The largest side decides the step: up to 65 units the step is 0.001, while a side of 130
    // units gives 130 / 65000 = 0.002, so an offset of 1 unit becomes 500 steps.
    const Quantisation quantisation{bounds_min,
                                    std::max(FINEST_STEP, std::max({size.x, size.y, size.z}) / MAX_QUANTISED)};

    std::vector<uint16_t> vertices;
    for (const Vector3 &vertex : p_polygons.vertices) {
        const Vector3 offset = vertex - quantisation.origin;
        vertices.insert(vertices.end(),
                        {quantisation.steps(offset.x), quantisation.steps(offset.y), quantisation.steps(offset.z)});
    }
    // Each polygon takes two runs of DT_VERTS_PER_POLYGON slots, first its vertices and then its
    // neighbours. Slots that a smaller polygon leaves untouched must hold 0xffff, as Detour counts
    // the vertices up to the first such slot.
    std::vector<uint16_t> polygons(size_t(polygon_count) * 2 * DT_VERTS_PER_POLYGON, NO_NEIGHBOUR);
    std::vector<uint16_t> flags;
    for (int32_t i = 0; i < polygon_count; i++) {
        write_polygon(p_polygons.polygons[i], &polygons[size_t(i) * 2 * DT_VERTS_PER_POLYGON]);
        flags.push_back(flag_of(p_polygons.polygons[i].navigation_layers));
    }
    // With a single area for all polygons, the default filter weighs each by distance alone.
    std::vector<uint8_t> areas(polygon_count, 0);

    dtNavMeshCreateParams params = {};
    params.verts = vertices.data();
    params.vertCount = int(p_polygons.vertices.size());
    params.polys = polygons.data();
    params.polyFlags = flags.data();
    params.polyAreas = areas.data();
    params.polyCount = polygon_count;
    params.nvp = DT_VERTS_PER_POLYGON;
    // Detour multiplies the 16-bit vertices by these to get back to world units, so both must be
    // the step used above.
    params.cs = quantisation.step;
    params.ch = quantisation.step;
    std::copy_n(DetourPoint(bounds_min).xyz, 3, params.bmin);
    std::copy_n(DetourPoint(bounds_max).xyz, 3, params.bmax);
    // The tree lets box searches skip polygons far from the box instead of testing each one.
    params.buildBvTree = true;

    unsigned char *data = nullptr;
    int data_size = 0;
    ERR_FAIL_COND_V_MSG(!dtCreateNavMeshData(&params, &data, &data_size), false,
                        "Detour could not make a navigation mesh of a map's polygons.");
    navmesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA a loaded tile owns the data and frees it with the mesh. When loading
    // fails, the data still belongs to this method.
    if (dtStatusFailed(navmesh->init(data, data_size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        ERR_FAIL_V_MSG(false, "Detour could not load a map's navigation mesh.");
    }
    query = dtAllocNavMeshQuery();
    // The node pool grows with the map so that a search can reach every polygon, with 64 nodes as
    // the least for small maps.
    ERR_FAIL_COND_V_MSG(dtStatusFailed(query->init(navmesh, std::min(MAX_SEARCH_NODES, std::max(polygon_count, 64)))),
                        false, "Detour could not prepare queries on a map's navigation mesh.");
    return true;
}

// The position of a layer set in layer_sets is its flag bit, so sets are only appended and never
// reordered. Regions with layers 1, 4 and 1 get the flags 1, 2 and 1.
uint16_t DetourNavMesh::flag_of(uint32_t p_navigation_layers) {
    auto found = std::find(layer_sets.begin(), layer_sets.end(), p_navigation_layers);
    if (found != layer_sets.end()) {
        return uint16_t(1u << (found - layer_sets.begin()));
    }
    if (layer_sets.size() < FLAG_COUNT) {
        layer_sets.push_back(p_navigation_layers);
        return uint16_t(1u << (layer_sets.size() - 1));
    }
    WARN_PRINT_ONCE("A navigation map has regions with more than 16 different navigation layer sets; the last flag "
                    "stands for all the others, so their layers mix.");
    // Widening the last set lets a query for any of the mixed layers match its flag: 4 and 2
    // become 6. A set mixed in earlier may not be found by the search above, but then it ends up
    // here again and gets the same flag.
    layer_sets.back() |= p_navigation_layers;
    return uint16_t(1u << (FLAG_COUNT - 1));
}

// A polygon matches when it shares at least one layer with the query, not all of them. With the
// sets 1 and 6, a query for layer bit 2 gives flag 2. A result of 0 means that no region has any
// of the layers.
uint16_t DetourNavMesh::flags_for(uint32_t p_navigation_layers) const {
    uint16_t flags = 0;
    for (size_t i = 0; i < layer_sets.size(); i++) {
        if ((layer_sets[i] & p_navigation_layers) != 0) {
            flags |= uint16_t(1u << i);
        }
    }
    return flags;
}

DetourNavMesh::NearestPoint DetourNavMesh::find_nearest(const Vector3 &p_point, const dtQueryFilter &p_filter) const {
    NearestPoint nearest;
    // As in the engine, no polygon is nearer to a point that is not finite than to any other: there is none.
    if (!p_point.is_finite()) {
        return nearest;
    }
    const Vector3 point = brought_near(p_point);
    const DetourPoint center(point);
    float found[3];
    const Vector3 reach = upper_corner((point - bounds_min).abs(), (point - bounds_max).abs()) + Vector3(1, 1, 1);
    // The box doubles until it holds a polygon near enough, short of the whole mesh: whatever lies nearer than
    // the box's half size lies inside it, so that nearest is the nearest anywhere. A box larger than the mesh
    // gains nothing on the mesh's own box.
    const Vector3 size = bounds_max - bounds_min;
    const real_t largest = std::min(std::max({reach.x, reach.y, reach.z}), std::max({size.x, size.y, size.z}));
    for (real_t extent = NEAR_SEARCH_EXTENT; extent < largest; extent *= 2) {
        const float box_extents[3] = {extent, extent, extent};
        query->findNearestPoly(center.xyz, box_extents, &p_filter, &nearest.polygon, found);
        if (nearest.polygon != 0 && point.distance_to(from_detour(found)) <= extent) {
            nearest.point = from_detour(found);
            return nearest;
        }
    }
    // Detour's own search spans a box around the point, and walks every tile cell the box covers: far from the
    // mesh, a vast number. The mesh's own box holds every polygon at any distance.
    const DetourPoint mesh_center((bounds_min + bounds_max) / 2);
    const DetourPoint mesh_extents((bounds_max - bounds_min) / 2 + Vector3(1, 1, 1));
    NearestPolygonQuery nearest_query(*query, center.xyz);
    query->queryPolygons(mesh_center.xyz, mesh_extents.xyz, &p_filter, &nearest_query);
    nearest.polygon = nearest_query.nearest;
    nearest.point = from_detour(nearest_query.nearest_point);
    return nearest;
}

Vector3 DetourNavMesh::brought_near(const Vector3 &p_point) const {
    const Vector3 on_box = p_point.clamp(bounds_min, bounds_max);
    const Vector3 away = p_point - on_box;
    const real_t largest = std::max({std::abs(away.x), std::abs(away.y), std::abs(away.z)});
    if (largest <= FAR_OFF) {
        return p_point;
    }
    // Scaled down first, so that the length cannot overflow.
    return on_box + (away / largest).normalized() * FAR_OFF;
}

void DetourNavMesh::get_path(const Vector3 &p_from, const Vector3 &p_to, bool p_optimize, uint32_t p_navigation_layers,
                             std::vector<Vector3> &r_path) const {
    // Cleared before anything can return, so that a failed query leaves an empty path and not the
    // one from an earlier call.
    r_path.clear();
    dtQueryFilter filter;
    filter.setIncludeFlags(flags_for(p_navigation_layers));
    if (filter.getIncludeFlags() == 0) {
        return;
    }
    const NearestPoint start = find_nearest(p_from, filter);
    const NearestPoint end = find_nearest(p_to, filter);
    if (start.polygon == 0 || end.polygon == 0) {
        return;
    }
    // A path passes through a polygon at most once, so polygon_count entries hold the longest
    // corridor.
    corridor.resize(size_t(polygon_count));
    int corridor_size = 0;
    const DetourPoint start_point(start.point);
    const DetourPoint end_point(end.point);
    // An unreachable target is no failure here: Detour then returns the corridor to the polygon it
    // found nearest to the target.
    if (dtStatusFailed(query->findPath(start.polygon, end.polygon, start_point.xyz, end_point.xyz, &filter,
                                       corridor.data(), &corridor_size, polygon_count)) ||
        corridor_size == 0) {
        return;
    }
    DetourPoint reached(end.point);
    const dtPolyRef last = corridor[size_t(corridor_size - 1)];
    if (last != end.polygon) {
        // The target is out of reach: go to the reachable point closest to it.
        query->closestPointOnPoly(last, end_point.xyz, reached.xyz, nullptr);
    }
    if (!p_optimize) {
        // When both points snap to the same polygon, no edge is crossed and the path is just these
        // two points.
        r_path.push_back(start.point);
        append_edge_middles(corridor_size, r_path);
        r_path.push_back(from_detour(reached.xyz));
        return;
    }
    // Three floats per corner, with room for both ends and a turn per polygon of the corridor.
    corners.resize(size_t(corridor_size + 2) * 3);
    int corner_count = 0;
    query->findStraightPath(start_point.xyz, reached.xyz, corridor.data(), corridor_size, corners.data(), nullptr,
                            nullptr, &corner_count, corridor_size + 2);
    for (int i = 0; i < corner_count; i++) {
        r_path.push_back(from_detour(&corners[size_t(i) * 3]));
    }
}

// The middles of the edges between the corridor's polygons.
void DetourNavMesh::append_edge_middles(int p_corridor_size, std::vector<Vector3> &r_path) const {
    // Reads the corridor left by the latest findPath(), so it must run before another query
    // overwrites it. A corridor of n polygons has n - 1 crossings.
    for (int i = 0; i + 1 < p_corridor_size; i++) {
        const dtMeshTile *tile = nullptr;
        const dtPoly *polygon = nullptr;
        // The variant without checks will do because the references come straight from a search on
        // this same mesh.
        navmesh->getTileAndPolyByRefUnsafe(corridor[size_t(i)], &tile, &polygon);
        for (unsigned int link = polygon->firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
            if (tile->links[link].ref == corridor[size_t(i + 1)]) {
                const unsigned char edge = tile->links[link].edge;
                const Vector3 a = from_detour(&tile->verts[polygon->verts[edge] * 3]);
                // The remainder closes the polygon: edge 3 of a quad runs from vertex 3 back to
                // vertex 0.
                const Vector3 b = from_detour(&tile->verts[polygon->verts[(edge + 1) % polygon->vertCount] * 3]);
                r_path.push_back((a + b) / 2);
                // One point per crossing, even if the two polygons share several edges.
                break;
            }
        }
    }
}

Vector3 DetourNavMesh::get_closest_point(const Vector3 &p_point) const {
    dtQueryFilter filter;
    // Each polygon has one flag set, so this filter lets all of them through, whatever their
    // layers.
    filter.setIncludeFlags(ALL_FLAGS);
    return find_nearest(p_point, filter).point;
}

} // namespace engine::navigation
