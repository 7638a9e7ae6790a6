/*
 * Packs grid map cells into a flat integer array and unpacks them again. Encoding turns each
 * position into a 48-bit key, splits it over two integers and puts item, orientation and layer in
 * a third. Decoding reverses this and reports bad input through the error list. Both directions
 * share one bit layout, so a change on one side needs its match on the other.
 */
#include "scene/3d/grid_map_cells.h"

#include <cstdint>

namespace engine::grid_map_cells {

using godot::PackedInt32Array;
using godot::String;
using godot::Vector3i;

namespace {

constexpr int32_t ORTHOGONAL_BASES = 24;

// Narrowing to unsigned 16 bits before widening keeps a negative coordinate inside its own field:
// -1 becomes 0xffff instead of setting all the higher bits.
uint64_t coordinate_bits(int32_t p_coordinate) {
    return uint64_t(uint16_t(int16_t(p_coordinate)));
}

String cell_text(const Vector3i &p_position) {
    return "(" + String::num_int64(p_position.x) + ", " + String::num_int64(p_position.y) + ", " +
           String::num_int64(p_position.z) + ")";
}

} // namespace

// The key keeps 16 bits per axis without checking, so a position refused here would turn into
// another cell: 32768 reads back as -32768.
bool holds(const Vector3i &p_position) {
    for (int axis = 0; axis < 3; axis++) {
        if (p_position[axis] < INT16_MIN || p_position[axis] > INT16_MAX) {
            return false;
        }
    }
    return true;
}

uint64_t key_of(const Vector3i &p_position) {
    return coordinate_bits(p_position.x) | (coordinate_bits(p_position.y) << 16) |
           (coordinate_bits(p_position.z) << 32);
}

Vector3i position_of(uint64_t p_key) {
    return Vector3i(int16_t(uint16_t(p_key)), int16_t(uint16_t(p_key >> 16)), int16_t(uint16_t(p_key >> 32)));
}

PackedInt32Array encode(const std::vector<PlacedCell> &p_cells) {
    PackedInt32Array stored;
    stored.resize(int64_t(p_cells.size()) * 3);
    int32_t *ints = stored.ptrw();
    for (size_t i = 0; i < p_cells.size(); i++) {
        const uint64_t key = key_of(p_cells[i].position);
        const PlacedCell &cell = p_cells[i];
        ints[i * 3] = int32_t(uint32_t(key));
        ints[i * 3 + 1] = int32_t(uint32_t(key >> 32));
        // Item 5, orientation 2 and layer 1 give 5 + 131072 + 2097152 = 2228229.
        ints[i * 3 + 2] = int32_t(uint32_t(cell.item & 0xffff) | (uint32_t(cell.orientation & 0x1f) << 16) |
                                  (uint32_t(cell.layer & 0xff) << 21));
    }
    return stored;
}

std::vector<PlacedCell> decode(const PackedInt32Array &p_stored, std::vector<String> &r_errors) {
    std::vector<PlacedCell> cells;
    if (p_stored.size() % 3 != 0) {
        r_errors.push_back("GridMap cells must be three integers each; " + String::num_int64(p_stored.size()) +
                           " given.");
        return cells;
    }
    for (int64_t i = 0; i < p_stored.size(); i += 3) {
        // Going through uint32_t stops a negative low integer from sign-extending over z.
        const uint64_t key = uint64_t(uint32_t(p_stored[i])) | (uint64_t(uint32_t(p_stored[i + 1])) << 32);
        const uint32_t bits = uint32_t(p_stored[i + 2]);
        const PlacedCell placed{position_of(key), int32_t(bits & 0xffff), int32_t((bits >> 16) & 0x1f),
                                int32_t((bits >> 21) & 0xff)};
        // Five bits can also hold 24 to 31.
        if (placed.orientation >= ORTHOGONAL_BASES) {
            r_errors.push_back("GridMap cell " + cell_text(placed.position) + " has orientation " +
                               String::num_int64(placed.orientation) + ", which names no orthogonal basis.");
            continue;
        }
        cells.push_back(placed);
    }
    return cells;
}

} // namespace engine::grid_map_cells
