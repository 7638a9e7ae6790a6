/*
 * Instantiates the Array constructor of PackedVector2Array, which converts elements to Vector2.
 */
#include <godot_cpp/variant/packed_vector2_array.hpp>

#include "core/variant/packed_array_conversion.h"

namespace godot {

template internal::PackedArray<PackedVector2Array, Vector2>::PackedArray(const Array &);

} // namespace godot
