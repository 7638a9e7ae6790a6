#pragma once

#include <godot_cpp/variant/packed_int32_array.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/vector3i.hpp>

#include <cstdint>
#include <vector>

namespace engine::grid_map_cells {

// A cell as a grid map stores it: its item, the index of its orthogonal basis, and a layer nothing reads.
struct PlacedCell {
    godot::Vector3i position;
    int32_t item = 0;
    int32_t orientation = 0;
    int32_t layer = 0;
};

// Coordinates are signed 16-bit numbers.
bool holds(const godot::Vector3i &p_position);
// x, y and z in bits 0-15, 16-31 and 32-47, as the engine keys its cells.
uint64_t key_of(const godot::Vector3i &p_position);
godot::Vector3i position_of(uint64_t p_key);

// `data["cells"]`: three int32 per cell, the first two read as one little-endian 64-bit key, the third holding the
// item (bits 0-15), the orientation (16-20) and the layer (21-28).
godot::PackedInt32Array encode(const std::vector<PlacedCell> &p_cells);
// The cells, and what was wrong: an array that is not whole cells gives none, a cell whose orientation names no
// orthogonal basis is left out.
std::vector<PlacedCell> decode(const godot::PackedInt32Array &p_stored, std::vector<godot::String> &r_errors);

} // namespace engine::grid_map_cells
