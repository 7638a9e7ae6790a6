/*
 * Instantiates the Array constructor of PackedInt32Array, converting elements to int32_t.
 */
#include <godot_cpp/variant/packed_int32_array.hpp>

#include "core/variant/packed_array_conversion.h"

namespace godot {

template internal::PackedArray<PackedInt32Array, int32_t>::PackedArray(const Array &);

} // namespace godot
