#pragma once

#include <godot_cpp/variant/packed_int32_array.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>

#include <string>
#include <vector>

namespace host {

// A baked navigation mesh's stored properties in the editor's text form.
struct NavigationMeshText {
    // "PackedVector3Array(x, y, z, ...)", numbers as the editor writes them in packed arrays.
    static std::string vertices(const godot::PackedVector3Array &vertices);
    // "[PackedInt32Array(a, b, c), ...]".
    static std::string polygons(const std::vector<godot::PackedInt32Array> &polygons);
    // A float as the editor writes it in a packed array: up to six significant digits, "0" for both zeros.
    static std::string number(double value);
};

} // namespace host
