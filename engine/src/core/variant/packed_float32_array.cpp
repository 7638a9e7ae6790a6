/*
 * Instantiates the Array constructor of PackedFloat32Array, which converts elements to float.
 */
#include <godot_cpp/variant/packed_float32_array.hpp>

#include "core/variant/packed_array_conversion.h"

namespace godot {

template internal::PackedArray<PackedFloat32Array, float>::PackedArray(const Array &);

} // namespace godot
