#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/variant/callable.hpp>
#include <godot_cpp/variant/string_name.hpp>

namespace godot {

// Connects unless already connected: handlers made in _enter_tree survive leaving the tree, and a
// second connection of the same callable is the engine's duplicate-connection error.
inline void connect_once(Object *source, const StringName &signal, const Callable &handler) {
    if (!source->is_connected(signal, handler)) {
        source->connect(signal, handler);
    }
}

} // namespace godot
