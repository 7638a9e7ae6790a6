#pragma once

#include "scene/3d/grid_map_cells.h"

#include <godot_cpp/classes/grid_map.hpp>
#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/vector3i.hpp>

namespace engine {

// What the layer reads of a grid map beyond the binding's API.
struct GridMapAccess {
    // Where a used cell's item lies in the grid map: turned by its orientation, scaled, at the cell's centre.
    static godot::Transform3D cell_transform(const godot::GridMap &p_grid_map, const godot::Vector3i &p_cell) {
        const uint64_t key = grid_map_cells::key_of(p_cell);
        return p_grid_map._cell_transform(key, p_grid_map.cells.get(key));
    }
};

} // namespace engine
