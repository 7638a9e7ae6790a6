/*
 * Packs Color elements, which are passed by const reference instead of being widened.
 */
#pragma once

#include <godot_cpp/variant/color.hpp>
#include <godot_cpp/variant/packed_array_base.hpp>

namespace godot {

class PackedColorArray : public internal::PackedArray<PackedColorArray, Color> {
public:
    using PackedArray::PackedArray;
};

} // namespace godot
