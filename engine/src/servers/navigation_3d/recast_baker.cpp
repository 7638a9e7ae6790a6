/*
 * Turns loose triangles and a set of bake settings into a navigation mesh by running Recast's
 * stages in order. The triangles are indexed and rewound, the settings become cell counts, and the
 * triangles are rasterized into a heightfield; that is compacted, eroded, partitioned into
 * regions, traced into contours and cut into polygons, which are read back in world units. Each
 * stage consumes the one before it, so their order is fixed. A stage that fails reports an error
 * and yields null, and the caller then gets a mesh with cell sizes but no polygons.
 */
#include "servers/navigation_3d/recast_baker.h"

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/variant/string.hpp>

#include <recastnavigation/Recast.h>

#include <cmath>
#include <memory>

namespace engine::navigation {

namespace {

using godot::real_t;
using godot::Vector3;

// Recast's messages go to the engine's log.
class LoggingContext : public rcContext {
public:
    // Passing true enables logging; rcContext does not call doLog while its log is disabled.
    LoggingContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory p_category, const char *p_message, const int p_length) override {
        const godot::String message = godot::String("Recast: ") + godot::String::utf8(p_message, p_length);
        // Progress messages match neither branch and are dropped.
        if (p_category == RC_LOG_ERROR) {
            ERR_PRINT(message);
        } else if (p_category == RC_LOG_WARNING) {
            WARN_PRINT(message);
        }
    }
};

// Recast objects come from Recast's own allocator and must go back through the matching rcFree
// function, not delete. The function is a template argument, so the deleter holds no state.
template <class T, void (*Free)(T *)> struct RecastDeleter {
    void operator()(T *p_object) const { Free(p_object); }
};
template <class T, void (*Free)(T *)> using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;
using Heightfield = RecastPtr<rcHeightfield, rcFreeHeightField>;
using CompactHeightfield = RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourSet = RecastPtr<rcContourSet, rcFreeContourSet>;
using PolyMesh = RecastPtr<rcPolyMesh, rcFreePolyMesh>;

// The source triangles as Recast takes them: indexed, and wound the other way round from the engine.
struct Triangles {
    std::vector<float> vertices;
    std::vector<int> indices;

    explicit Triangles(const std::vector<Vector3> &p_faces) {
        for (const Vector3 &point : p_faces) {
            vertices.insert(vertices.end(), {point.x, point.y, point.z});
        }
        // Every three points form one triangle, and an incomplete group at the end gets no
        // indices: 7 points give triangles starting at 0 and 3.
        for (int first = 0; first + 2 < int(p_faces.size()); first += 3) {
            // Swapping the last two corners reverses the winding. Recast judges slope by the
            // triangle's normal, so with the engine's winding floors would face down and count as
            // unwalkable.
            indices.insert(indices.end(), {first, first + 2, first + 1});
        }
    }

    int vertex_count() const { return int(vertices.size() / 3); }
    int triangle_count() const { return int(indices.size() / 3); }
};

// The settings in cells, as Recast's own samples turn them.
rcConfig make_config(const BakeSettings &p_settings, const Triangles &p_triangles) {
    // Zeroing leaves borderSize at 0, so the regions are built without a border.
    rcConfig config = {};
    config.cs = p_settings.cell_size;
    config.ch = p_settings.cell_height;
    config.walkableSlopeAngle = p_settings.agent_max_slope;
    // Height and radius round up and climb rounds down, so rounding never lets the agent through
    // where it would not fit. With cells of 0.25, a height of 1.6 becomes 7 cells, a climb of 0.3
    // becomes 1 and a radius of 0.6 becomes 3.
    config.walkableHeight = int(std::ceil(p_settings.agent_height / config.ch));
    config.walkableClimb = int(std::floor(p_settings.agent_max_climb / config.ch));
    config.walkableRadius = int(std::ceil(p_settings.agent_radius / config.cs));
    config.maxEdgeLen = int(p_settings.edge_max_length / config.cs);
    config.maxSimplificationError = p_settings.edge_max_error;
    // The region sizes are side lengths in cells, while Recast wants areas: 8 becomes 64 cells.
    config.minRegionArea = int(p_settings.region_min_size * p_settings.region_min_size);
    config.mergeRegionArea = int(p_settings.region_merge_size * p_settings.region_merge_size);
    // The fraction is cut off, and anything below 3 becomes 3, since a polygon needs at least a
    // triangle's corners.
    config.maxVertsPerPoly = std::max(3, int(p_settings.vertices_per_polygon));
    if (p_settings.has_bounds) {
        rcVcopy(config.bmin, p_settings.bounds_min.coord);
        rcVcopy(config.bmax, p_settings.bounds_max.coord);
    } else {
        rcCalcBounds(p_triangles.vertices.data(), p_triangles.vertex_count(), config.bmin, config.bmax);
    }
    // Needs the bounds and the cell size set above; a span of 10 units at 0.25 gives 40 cells.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

Heightfield rasterize(LoggingContext &p_context, const BakeSettings &p_settings, const rcConfig &p_config,
                      const Triangles &p_triangles) {
    Heightfield heightfield(rcAllocHeightfield());
    ERR_FAIL_COND_V_MSG(!rcCreateHeightfield(&p_context, *heightfield, p_config.width, p_config.height, p_config.bmin,
                                             p_config.bmax, p_config.cs, p_config.ch),
                        nullptr, "Navigation mesh baking could not make its heightfield.");
    // Marking only writes to triangles flat enough to walk on, so steep ones keep the null area.
    // They are still rasterized and so still act as obstacles.
    std::vector<unsigned char> areas(p_triangles.triangle_count(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&p_context, p_config.walkableSlopeAngle, p_triangles.vertices.data(),
                            p_triangles.vertex_count(), p_triangles.indices.data(), p_triangles.triangle_count(),
                            areas.data());
    ERR_FAIL_COND_V_MSG(!rcRasterizeTriangles(&p_context, p_triangles.vertices.data(), p_triangles.vertex_count(),
                                              p_triangles.indices.data(), areas.data(), p_triangles.triangle_count(),
                                              *heightfield, p_config.walkableClimb),
                        nullptr, "Navigation mesh baking could not rasterize its source geometry.");
    // This filter makes spans walkable and the next two make them unwalkable, so it runs first;
    // later, it could bring back spans they had removed.
    if (p_settings.filter_low_hanging_obstacles) {
        rcFilterLowHangingWalkableObstacles(&p_context, p_config.walkableClimb, *heightfield);
    }
    if (p_settings.filter_ledge_spans) {
        rcFilterLedgeSpans(&p_context, p_config.walkableHeight, p_config.walkableClimb, *heightfield);
    }
    if (p_settings.filter_walkable_low_height_spans) {
        rcFilterWalkableLowHeightSpans(&p_context, p_config.walkableHeight, *heightfield);
    }
    return heightfield;
}

bool build_regions(LoggingContext &p_context, SamplePartition p_partition, const rcConfig &p_config,
                   rcCompactHeightfield &r_compact) {
    switch (p_partition) {
    case SamplePartition::WATERSHED:
        // Only the watershed partition needs the distance field; if that fails, no regions are
        // attempted.
        return rcBuildDistanceField(&p_context, r_compact) &&
               rcBuildRegions(&p_context, r_compact, p_config.borderSize, p_config.minRegionArea,
                              p_config.mergeRegionArea);
    case SamplePartition::MONOTONE:
        return rcBuildRegionsMonotone(&p_context, r_compact, p_config.borderSize, p_config.minRegionArea,
                                      p_config.mergeRegionArea);
    case SamplePartition::LAYERS:
        // Layer regions take no merge area, so region_merge_size has no effect here.
        return rcBuildLayerRegions(&p_context, r_compact, p_config.borderSize, p_config.minRegionArea);
    }
    return false;
}

// Only the polygon mesh outlives this call; the compact heightfield and contours are freed on
// every return path.
PolyMesh build_poly_mesh(LoggingContext &p_context, const BakeSettings &p_settings, const rcConfig &p_config,
                         rcHeightfield &p_heightfield) {
    CompactHeightfield compact(rcAllocCompactHeightfield());
    ERR_FAIL_COND_V_MSG(!rcBuildCompactHeightfield(&p_context, p_config.walkableHeight, p_config.walkableClimb,
                                                   p_heightfield, *compact),
                        nullptr, "Navigation mesh baking could not compact its heightfield.");
    // Erosion must precede partitioning, so that regions cover only ground where the agent's
    // centre keeps its radius from walls and edges.
    ERR_FAIL_COND_V_MSG(!rcErodeWalkableArea(&p_context, p_config.walkableRadius, *compact), nullptr,
                        "Navigation mesh baking could not erode the walkable area by the agent radius.");
    ERR_FAIL_COND_V_MSG(!build_regions(p_context, p_settings.partition, p_config, *compact), nullptr,
                        "Navigation mesh baking could not partition the walkable area.");
    ContourSet contours(rcAllocContourSet());
    ERR_FAIL_COND_V_MSG(
        !rcBuildContours(&p_context, *compact, p_config.maxSimplificationError, p_config.maxEdgeLen, *contours),
        nullptr, "Navigation mesh baking could not trace the regions' contours.");
    PolyMesh mesh(rcAllocPolyMesh());
    ERR_FAIL_COND_V_MSG(!rcBuildPolyMesh(&p_context, *contours, p_config.maxVertsPerPoly, *mesh), nullptr,
                        "Navigation mesh baking could not build its polygons.");
    return mesh;
}

// Recast's vertices are cell steps from the mesh's corner; its polygons are wound the other way round.
void read_poly_mesh(const rcPolyMesh &p_mesh, NavigationMeshData &r_data) {
    for (int i = 0; i < p_mesh.nverts; i++) {
        // With a corner at x = 10 and cells of 0.25, step 6 lands at 11.5. Height uses ch instead
        // of cs.
        const unsigned short *cell = &p_mesh.verts[i * 3];
        r_data.vertices.push_back(Vector3(p_mesh.bmin[0] + cell[0] * p_mesh.cs, p_mesh.bmin[1] + cell[1] * p_mesh.ch,
                                          p_mesh.bmin[2] + cell[2] * p_mesh.cs));
    }
    for (int i = 0; i < p_mesh.npolys; i++) {
        // A polygon takes 2 * nvp slots, vertices first and neighbours after, and only the first
        // half is read. With nvp 6, polygon 2 starts at slot 24.
        const unsigned short *slots = &p_mesh.polys[i * 2 * p_mesh.nvp];
        std::vector<int32_t> polygon;
        // Polygons with fewer than nvp vertices are padded with RC_MESH_NULL_IDX.
        for (int j = 0; j < p_mesh.nvp && slots[j] != RC_MESH_NULL_IDX; j++) {
            // Inserting at the front reverses the order: 4, 7, 9 becomes 9, 7, 4.
            polygon.insert(polygon.begin(), int32_t(slots[j]));
        }
        r_data.polygons.push_back(polygon);
    }
}

} // namespace

NavigationMeshData bake_polygon_mesh(const BakeSettings &p_settings, const std::vector<Vector3> &p_faces) {
    NavigationMeshData data;
    data.cell_size = p_settings.cell_size;
    data.cell_height = p_settings.cell_height;
    const Triangles triangles(p_faces);
    // Checked before the cell sizes, so an empty source returns an empty mesh without an error.
    if (triangles.triangle_count() == 0) {
        return data;
    }
    // make_config divides by both sizes, so they must be positive before it runs.
    ERR_FAIL_COND_V_MSG(p_settings.cell_size <= 0 || p_settings.cell_height <= 0, data,
                        "Navigation mesh baking needs a cell size and a cell height greater than 0.");
    LoggingContext context;
    const rcConfig config = make_config(p_settings, triangles);
    Heightfield heightfield = rasterize(context, p_settings, config, triangles);
    if (heightfield == nullptr) {
        return data;
    }
    PolyMesh mesh = build_poly_mesh(context, p_settings, config, *heightfield);
    if (mesh != nullptr) {
        read_poly_mesh(*mesh, data);
    }
    return data;
}

} // namespace engine::navigation
