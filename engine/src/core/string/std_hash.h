#pragma once

#include <godot_cpp/variant/node_path.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/string_name.hpp>

#include <cstddef>
#include <functional>

// The layer's own standard containers keyed by the binding's value types hash them with their hash().
namespace std {

template <> struct hash<godot::String> {
    size_t operator()(const godot::String &p_str) const { return p_str.hash(); }
};

template <> struct hash<godot::StringName> {
    size_t operator()(const godot::StringName &p_name) const { return p_name.hash(); }
};

template <> struct hash<godot::NodePath> {
    size_t operator()(const godot::NodePath &p_path) const { return p_path.hash(); }
};

} // namespace std
