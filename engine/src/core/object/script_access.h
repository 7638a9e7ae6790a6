#pragma once

#include <godot_cpp/classes/script.hpp>
#include <godot_cpp/core/property_info.hpp>

#include <vector>

namespace engine {

// A property a script exports: what its values must fit, and what it holds until it is set.
struct ScriptProperty {
    godot::PropertyInfo info;
    godot::Variant default_value;
};

// What the layer reads of a script beyond the binding's API.
struct ScriptAccess {
    // In the order the source declares them.
    static const std::vector<ScriptProperty> &properties(const godot::Script &p_script);
    // Null when the script exports no such property.
    static const ScriptProperty *find_property(const godot::Script &p_script, const godot::StringName &p_name);
    // The script of an object, or null.
    static const godot::Script *script_of(const godot::Object &p_object);
};

} // namespace engine
