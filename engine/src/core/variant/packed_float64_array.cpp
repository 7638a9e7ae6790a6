/*
 * Instantiates the Array constructor of PackedFloat64Array, which converts elements to double.
 */
#include <godot_cpp/variant/packed_float64_array.hpp>

#include "core/variant/packed_array_conversion.h"

namespace godot {

template internal::PackedArray<PackedFloat64Array, double>::PackedArray(const Array &);

} // namespace godot
