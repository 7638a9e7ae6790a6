#pragma once

#include <godot_cpp/variant/variant.hpp>

namespace engine {

// What the layer does with a Variant beyond the binding's API.
struct VariantAccess {
    // The built-in type of that name ("float", "Vector3", "PackedStringArray"); NIL when none has it.
    static godot::Variant::Type type_named(const godot::String &p_name);
    // The zero of p_type (null for OBJECT): what a typed array's new elements start as.
    static godot::Variant zero_of(godot::Variant::Type p_type);
    // p_value as a Variant of p_type; nil unless Variant::can_convert_strict allows the conversion.
    static godot::Variant converted(const godot::Variant &p_value, godot::Variant::Type p_type);
    // p_value as p_type when it converts (an int for a float property), else as it is; any value for NIL and
    // OBJECT.
    static godot::Variant in_type(const godot::Variant &p_value, godot::Variant::Type p_type);
    // The float and integer forms of a vector or rectangle, or an Array and a packed array: they convert into
    // each other.
    static bool are_forms_of_one_value(godot::Variant::Type p_a, godot::Variant::Type p_b);
    // An object Variant whose object has been freed; a null object is not one.
    static bool is_freed_object(const godot::Variant &p_value);

private:
    template <size_t I> static godot::Variant zero_from(godot::Variant::Type p_type);
    template <size_t I> static godot::Variant converted_from(const godot::Variant &p_value, size_t p_index);
};

} // namespace engine
