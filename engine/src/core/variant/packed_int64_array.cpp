/*
 * Instantiates the Array constructor of PackedInt64Array, converting elements to int64_t.
 */
#include <godot_cpp/variant/packed_int64_array.hpp>

#include "core/variant/packed_array_conversion.h"

namespace godot {

template internal::PackedArray<PackedInt64Array, int64_t>::PackedArray(const Array &);

} // namespace godot
