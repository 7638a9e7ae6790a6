#pragma once

#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/variant.hpp>

namespace engine {

// The element type of a typed array, and the engine's checks of what may go in.
struct ContainerType {
    godot::Variant::Type type = godot::Variant::NIL;
    godot::StringName class_name;
    godot::Variant script;

    bool is_typed() const { return type != godot::Variant::NIL; }

    // Where the engine converts on the way in (an int into a float array, a String into a
    // StringName one) r_value is converted; a value that does not fit reports the engine's error
    // for p_operation ("push_back", "set", ...) and gives false.
    bool validate(godot::Variant &r_value, const char *p_operation) const;
    // An object that is, or derives from, the class this type names.
    bool accepts_object(const godot::Variant &p_value, const char *p_operation) const;

    bool operator==(const ContainerType &p_other) const {
        return type == p_other.type && class_name == p_other.class_name && script == p_other.script;
    }
    bool operator!=(const ContainerType &p_other) const { return !(*this == p_other); }
};

} // namespace engine
