/*
 * Describes one property, argument or return value by its type, name, hint and usage flags.
 */
#pragma once

#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/variant/variant.hpp>

namespace godot {

struct PropertyInfo {
    Variant::Type type = Variant::NIL;
    StringName name;
    StringName class_name;
    uint32_t hint = PROPERTY_HINT_NONE;
    String hint_string;
    uint32_t usage = PROPERTY_USAGE_DEFAULT;

    PropertyInfo() = default;
    // With PROPERTY_HINT_RESOURCE_TYPE the hint string wins and p_class_name is ignored: a hint
    // string of "Texture2D" gives class_name "Texture2D", whatever is passed last. With other
    // hints class_name is p_class_name.
    PropertyInfo(Variant::Type p_type, const StringName &p_name, PropertyHint p_hint = PROPERTY_HINT_NONE,
                 const String &p_hint_string = "", uint32_t p_usage = PROPERTY_USAGE_DEFAULT,
                 const StringName &p_class_name = "")
        : type(p_type), name(p_name), hint(p_hint), hint_string(p_hint_string), usage(p_usage) {
        // As in the engine: an object property hinted with a resource type names that class.
        if (p_hint == PROPERTY_HINT_RESOURCE_TYPE) {
            class_name = StringName(p_hint_string);
        } else {
            class_name = p_class_name;
        }
    }
};

} // namespace godot
