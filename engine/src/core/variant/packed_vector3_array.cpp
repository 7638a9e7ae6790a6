/*
 * Instantiates the Array constructor of PackedVector3Array, which converts elements to Vector3.
 */
#include <godot_cpp/variant/packed_vector3_array.hpp>

#include "core/variant/packed_array_conversion.h"

namespace godot {

template internal::PackedArray<PackedVector3Array, Vector3>::PackedArray(const Array &);

} // namespace godot
