/*
 * Gives PackedArray a concrete class for String elements, passing itself as the first argument.
 */
#pragma once

#include <godot_cpp/variant/packed_array_base.hpp>
#include <godot_cpp/variant/string.hpp>

namespace godot {

class PackedStringArray : public internal::PackedArray<PackedStringArray, String> {
public:
    using PackedArray::PackedArray;
};

} // namespace godot
