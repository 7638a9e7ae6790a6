#pragma once

#include <godot_cpp/variant/string.hpp>

namespace engine {

// Characters that a player's "library/animation" form or the engine's paths cannot carry in a name.
inline bool has_reserved_name_characters(const godot::String &p_name) {
    return p_name.contains("/") || p_name.contains(":") || p_name.contains(",") || p_name.contains("[");
}

// The default library's name is empty; an animation's never is.
inline bool is_valid_library_name(const godot::String &p_name) {
    return !has_reserved_name_characters(p_name);
}

inline bool is_valid_animation_name(const godot::String &p_name) {
    return !p_name.is_empty() && !has_reserved_name_characters(p_name);
}

} // namespace engine
