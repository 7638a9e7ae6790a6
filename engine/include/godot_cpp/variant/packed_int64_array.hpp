/*
 * Packs 64-bit integers, the argument type itself, so nothing is narrowed.
 */
#pragma once

#include <godot_cpp/variant/packed_array_base.hpp>

namespace godot {

class PackedInt64Array : public internal::PackedArray<PackedInt64Array, int64_t> {
public:
    using PackedArray::PackedArray;
};

} // namespace godot
