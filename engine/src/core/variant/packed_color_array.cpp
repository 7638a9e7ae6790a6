/*
 * Instantiates the constructor that builds a PackedColorArray from an Array.
 */
#include <godot_cpp/variant/packed_color_array.hpp>

#include "core/variant/packed_array_conversion.h"

namespace godot {

template internal::PackedArray<PackedColorArray, Color>::PackedArray(const Array &);

} // namespace godot
