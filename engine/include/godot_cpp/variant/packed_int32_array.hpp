/*
 * Packs 32-bit integers; an int64_t argument is narrowed when it is stored.
 */
#pragma once

#include <godot_cpp/variant/packed_array_base.hpp>

namespace godot {

class PackedInt32Array : public internal::PackedArray<PackedInt32Array, int32_t> {
public:
    using PackedArray::PackedArray;
};

} // namespace godot
