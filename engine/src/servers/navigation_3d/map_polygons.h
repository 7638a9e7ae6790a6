#pragma once

#include <godot_cpp/variant/vector3.hpp>

#include <cstdint>
#include <vector>

namespace engine::navigation {

class Region;

// The enabled regions' polygons in map space and the edges they share. Two polygons connect where an edge of one
// runs, end for end, along an edge of the other, both ends rounded to the map's cells, as the engine joins them.
struct MapPolygons {
    struct Polygon {
        std::vector<int32_t> vertices; // the engine's winding
        // Per edge, from vertex i to i + 1: the polygon across it, or -1.
        std::vector<int32_t> neighbours;
        uint32_t navigation_layers = 1;
    };

    std::vector<godot::Vector3> vertices;
    std::vector<Polygon> polygons;

    // Polygons with more than p_max_vertices are cut into connected pieces that have no more.
    static MapPolygons merge(const std::vector<Region *> &p_regions, godot::real_t p_cell_size,
                             godot::real_t p_cell_height, int32_t p_max_vertices);
};

} // namespace engine::navigation
