/*
 * Gives PackedArray a concrete class for Vector3 elements, passing itself as the first argument.
 */
#pragma once

#include <godot_cpp/variant/packed_array_base.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

class PackedVector3Array : public internal::PackedArray<PackedVector3Array, Vector3> {
public:
    using PackedArray::PackedArray;
};

} // namespace godot
