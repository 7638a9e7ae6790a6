/*
 * Packs floats; arguments arrive as double and are rounded when stored.
 */
#pragma once

#include <godot_cpp/variant/packed_array_base.hpp>

namespace godot {

class PackedFloat32Array : public internal::PackedArray<PackedFloat32Array, float> {
public:
    using PackedArray::PackedArray;
};

} // namespace godot
