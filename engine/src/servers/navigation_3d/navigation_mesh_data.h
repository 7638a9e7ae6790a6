#pragma once

#include <godot_cpp/variant/vector3.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::navigation {

// A navigation mesh as the server reads it: convex polygons over its vertices, each wound as the engine winds
// them (clockwise seen from above), and the cell size it was baked with.
struct NavigationMeshData {
    std::vector<godot::Vector3> vertices;
    std::vector<std::vector<int32_t>> polygons;
    godot::real_t cell_size = 0.25;
    godot::real_t cell_height = 0.25;
};

// Reads a region's mesh when its map synchronises, as the engine reads the resource only then.
using NavigationMeshSource = std::function<NavigationMeshData()>;

} // namespace engine::navigation
