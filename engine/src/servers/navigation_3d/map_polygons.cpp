/*
 * Gathers the polygons of all enabled regions into one list in map space and records which of them
 * share an edge. Each region's vertices are transformed and appended, and its polygons are
 * checked, cut to the size limit and renumbered to match. Once all regions are in, the edges are
 * compared by the grid cells of their ends, which connects polygons within a region, across
 * regions and between the pieces of a cut polygon alike.
 */
#include "servers/navigation_3d/map_polygons.h"

#include "servers/navigation_3d/region.h"

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/variant/string.hpp>

#include <array>
#include <cmath>
#include <map>
#include <set>

namespace engine::navigation {

namespace {

using CellKey = std::array<int64_t, 3>;
using EdgeKey = std::pair<CellKey, CellKey>;

// Names one edge by its polygon's index in the merged list and its position in that polygon.
struct EdgeSide {
    int32_t polygon = -1;
    int32_t edge = -1;
};

// Joins each edge with the first edge that runs the other way between the same cells.
class EdgeJoiner {
public:
    EdgeJoiner(godot::real_t p_cell_size, godot::real_t p_cell_height)
        : cell_size(p_cell_size), cell_height(p_cell_height) {}

    void add_polygon(MapPolygons &r_map, int32_t p_polygon) {
        MapPolygons::Polygon &polygon = r_map.polygons[p_polygon];
        const int32_t count = int32_t(polygon.vertices.size());
        for (int32_t edge = 0; edge < count; edge++) {
            const CellKey from = key_of(r_map.vertices[polygon.vertices[edge]]);
            const CellKey to = key_of(r_map.vertices[polygon.vertices[(edge + 1) % count]]);
            // An edge whose ends round to the same cell has no direction left. Its key would equal
            // its own reverse, so it is left unconnected.
            if (from != to) {
                join(r_map, EdgeKey(from, to), EdgeSide{p_polygon, edge});
            }
        }
    }

    bool found_overlaps() const { return overlaps; }

private:
    godot::real_t cell_size;
    godot::real_t cell_height;
    // Edges still waiting for a partner, keyed by their direction. A joined edge moves to
    // joined_edges, keyed without direction, so that a third polygon on it is noticed.
    std::map<EdgeKey, EdgeSide> open_edges;
    std::set<EdgeKey> joined_edges;
    bool overlaps = false;

    // Points join when they round to the same cell, not when they are merely close. With a cell
    // size of 0.25, x = 1.05 and x = 1.1 both give 4, but x = 1.2 gives 5.
    CellKey key_of(const godot::Vector3 &p_point) const {
        return {int64_t(std::llround(p_point.x / cell_size)), int64_t(std::llround(p_point.y / cell_height)),
                int64_t(std::llround(p_point.z / cell_size))};
    }

    void join(MapPolygons &r_map, const EdgeKey &p_key, const EdgeSide &p_side) {
        const EdgeKey reverse(p_key.second, p_key.first);
        // The smaller of both directions stands for the edge, so it compares equal from either
        // side.
        const EdgeKey undirected = std::min(p_key, reverse);
        if (joined_edges.count(undirected) != 0) {
            overlaps = true;
            return;
        }
        auto other = open_edges.find(reverse);
        if (other == open_edges.end()) {
            // emplace() fails when an edge in the same direction is already waiting. The earlier
            // one keeps its place, and the newcomer counts as an overlap.
            overlaps = overlaps || !open_edges.emplace(p_key, p_side).second;
            return;
        }
        // Both polygons must learn of each other, since the link is stored once per side.
        r_map.polygons[p_side.polygon].neighbours[p_side.edge] = other->second.polygon;
        r_map.polygons[other->second.polygon].neighbours[other->second.edge] = p_side.polygon;
        open_edges.erase(other);
        joined_edges.insert(undirected);
    }
};

bool is_valid_polygon(const std::vector<int32_t> &p_polygon, size_t p_vertex_count) {
    if (p_polygon.size() < 3) {
        return false;
    }
    for (int32_t index : p_polygon) {
        // The sign is tested first, because a negative index cast to size_t would become a huge
        // one.
        if (index < 0 || size_t(index) >= p_vertex_count) {
            return false;
        }
    }
    return true;
}

// A convex polygon as a fan of pieces round its first vertex, each with at most p_max_vertices.
std::vector<std::vector<int32_t>> cut_polygon(const std::vector<int32_t> &p_polygon, int32_t p_max_vertices) {
    const int32_t count = int32_t(p_polygon.size());
    if (count <= p_max_vertices) {
        return {p_polygon};
    }
    std::vector<std::vector<int32_t>> pieces;
    for (int32_t first = 1; first < count - 1;) {
        // Eight vertices with a limit of 6 give the pieces 0 to 5 and 0, 5, 6, 7. Both contain the
        // cut from 0 to 5, in opposite directions, which is how the edge joiner connects them
        // again. The limit must be at least 3, or first would never advance.
        const int32_t last = std::min(first + p_max_vertices - 2, count - 1);
        std::vector<int32_t> piece{p_polygon[0]};
        piece.insert(piece.end(), p_polygon.begin() + first, p_polygon.begin() + last + 1);
        pieces.push_back(piece);
        first = last;
    }
    return pieces;
}

void warn_on_cell_size(const NavigationMeshData &p_mesh, godot::real_t p_cell_size, godot::real_t p_cell_height) {
    // Only warns: the region is still added, and edges that happen to round to the same cells
    // still join.
    if (!godot::Math::is_equal_approx(p_mesh.cell_size, p_cell_size) ||
        !godot::Math::is_equal_approx(p_mesh.cell_height, p_cell_height)) {
        WARN_PRINT(godot::String("A navigation region's mesh was baked with a cell size of ") +
                   godot::String::num(p_mesh.cell_size) + " and a cell height of " +
                   godot::String::num(p_mesh.cell_height) + ", but its map uses " + godot::String::num(p_cell_size) +
                   " and " + godot::String::num(p_cell_height) +
                   "; its edges may not join. Change the map's with map_set_cell_size() and map_set_cell_height().");
    }
}

void add_region(MapPolygons &r_map, const Region &p_region, const NavigationMeshData &p_mesh, int32_t p_max_vertices) {
    // The region's indices start at 0, so they are shifted by the number of vertices already
    // merged.
    const int32_t base = int32_t(r_map.vertices.size());
    for (const godot::Vector3 &vertex : p_mesh.vertices) {
        r_map.vertices.push_back(p_region.get_transform().xform(vertex));
    }
    bool skipped = false;
    for (const std::vector<int32_t> &polygon : p_mesh.polygons) {
        // Checked against the region's own vertex count, before the indices are shifted.
        if (!is_valid_polygon(polygon, p_mesh.vertices.size())) {
            skipped = true;
            continue;
        }
        for (std::vector<int32_t> &piece : cut_polygon(polygon, p_max_vertices)) {
            for (int32_t &index : piece) {
                index += base;
            }
            // Taken before the piece is moved from, as the neighbour list needs one entry per
            // edge.
            const size_t count = piece.size();
            r_map.polygons.push_back(MapPolygons::Polygon{std::move(piece), std::vector<int32_t>(count, -1),
                                                          p_region.get_navigation_layers()});
        }
    }
    // Reported once per region, however many polygons were left out.
    if (skipped) {
        ERR_PRINT("A navigation region's mesh has polygons with fewer than three vertices or with vertex indices "
                  "out of range; they are left out.");
    }
}

} // namespace

MapPolygons MapPolygons::merge(const std::vector<Region *> &p_regions, godot::real_t p_cell_size,
                               godot::real_t p_cell_height, int32_t p_max_vertices) {
    MapPolygons merged;
    for (const Region *region : p_regions) {
        if (!region->is_enabled()) {
            continue;
        }
        const NavigationMeshData mesh = region->read_mesh();
        if (mesh.polygons.empty()) {
            continue;
        }
        warn_on_cell_size(mesh, p_cell_size, p_cell_height);
        add_region(merged, *region, mesh, p_max_vertices);
    }
    // Joining waits until all regions are in, so edges can meet across them. Polygons are taken in
    // region order, which decides which two get an edge that more of them claim.
    EdgeJoiner joiner(p_cell_size, p_cell_height);
    for (int32_t polygon = 0; polygon < int32_t(merged.polygons.size()); polygon++) {
        joiner.add_polygon(merged, polygon);
    }
    if (joiner.found_overlaps()) {
        ERR_PRINT("Navigation map synchronisation found polygon edges that more than two polygons share; only the "
                  "first two join. Overlapping polygons, or meshes baked with another cell size than the map's, "
                  "cause this.");
    }
    return merged;
}

} // namespace engine::navigation
