/*
 * Instantiates the constructor that builds a PackedByteArray from an Array.
 */
#include <godot_cpp/variant/packed_byte_array.hpp>

#include "core/variant/packed_array_conversion.h"

namespace godot {

template internal::PackedArray<PackedByteArray, uint8_t>::PackedArray(const Array &);

} // namespace godot
