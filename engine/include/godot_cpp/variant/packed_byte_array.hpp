/*
 * Packs bytes; an int64_t argument keeps only its low eight bits.
 */
#pragma once

#include <godot_cpp/variant/packed_array_base.hpp>

namespace godot {

class PackedByteArray : public internal::PackedArray<PackedByteArray, uint8_t> {
public:
    using PackedArray::PackedArray;
};

} // namespace godot
