#pragma once

#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/packed_array_base.hpp>
#include <godot_cpp/variant/variant.hpp>

namespace godot::internal {

// An element that does not convert becomes its type's zero, as in the engine.
template <class Derived, class T> PackedArray<Derived, T>::PackedArray(const Array &p_from) {
    elements.resize(int(p_from.size()));
    T *write = elements.ptrw();
    for (int64_t i = 0; i < p_from.size(); i++) {
        write[i] = p_from[i].operator T();
    }
}

} // namespace godot::internal
