/*
 * Instantiates the Array constructor of PackedStringArray, which converts elements to String.
 */
#include <godot_cpp/variant/packed_string_array.hpp>

#include "core/variant/packed_array_conversion.h"

namespace godot {

template internal::PackedArray<PackedStringArray, String>::PackedArray(const Array &);

} // namespace godot
