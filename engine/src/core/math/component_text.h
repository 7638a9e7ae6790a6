#pragma once

#include <godot_cpp/variant/string.hpp>

#include <initializer_list>
#include <utility>

namespace engine {

// The engine's text for a real component: no trailing ".0", single-precision digits.
inline godot::String real_text(double p_value) {
    return godot::String::num_real(p_value, false);
}

// "(a, b, c)": how the engine prints vectors, quaternions and colours.
inline godot::String component_text(std::initializer_list<godot::String> p_components) {
    godot::String text = "(";
    const char *separator = "";
    for (const godot::String &component : p_components) {
        text += separator + component;
        separator = ", ";
    }
    return text + ")";
}

// "[P: (...), S: (...)]": how the engine prints boxes, planes and matrices.
inline godot::String labelled_text(std::initializer_list<std::pair<const char *, godot::String>> p_parts) {
    godot::String text = "[";
    const char *separator = "";
    for (const std::pair<const char *, godot::String> &part : p_parts) {
        text += separator + godot::String(part.first) + ": " + part.second;
        separator = ", ";
    }
    return text + "]";
}

} // namespace engine
