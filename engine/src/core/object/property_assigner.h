#pragma once

#include "core/object/object_access.h"

#include <godot_cpp/core/property_info.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/variant.hpp>

namespace godot {
class Object;
}

namespace engine {

// Sets the properties the readers find in files, by name, as the engine's loaders do: through the class's
// own _set, its bound or stored property, a pattern of its properties or its script's property (whose type must
// take the value), or metadata. A property nothing takes is warned about once per class and property; a value
// of the wrong type is reported and not applied.
class PropertyAssigner {
public:
    enum class Outcome {
        APPLIED,
        UNKNOWN,
        WRONG_TYPE,
    };

    // What the class database alone tells: WRONG_TYPE when the property cannot take the value, UNKNOWN when the
    // class has no such property (the class's _set or the object's script may still take it), else APPLIED.
    static Outcome check(const godot::StringName &p_class, const godot::StringName &p_property,
                         const godot::Variant &p_value);
    static Outcome assign(godot::Object &p_object, const godot::StringName &p_property, const godot::Variant &p_value);
    // As assign, reporting at p_path:p_line what is not applied (and a script that will not run); true when it
    // was applied.
    static bool assign_reporting(godot::Object &p_object, const godot::StringName &p_property,
                                 const godot::Variant &p_value, const godot::String &p_path, int p_line);
    // Reports an outcome that was not APPLIED, for an object or for what its class alone takes.
    static void report(Outcome p_outcome, const godot::Object &p_object, const godot::StringName &p_property,
                       const godot::Variant &p_value, const godot::String &p_path, int p_line);
    static void report(Outcome p_outcome, const godot::StringName &p_class, const godot::StringName &p_property,
                       const godot::Variant &p_value, const godot::String &p_path, int p_line);
    // A script given to "script" does not run: warned about once per script.
    static void report_script(const godot::StringName &p_property, const godot::Variant &p_value,
                              const godot::String &p_path, int p_line);
    // Whether a property of this description takes the value, as the engine converts when it sets one.
    static bool accepts(const godot::PropertyInfo &p_property, const godot::Variant &p_value);

private:
    static void report_outcome(Outcome p_outcome, const ObjectAccess::PropertyTarget &p_target,
                               const godot::StringName &p_class, const godot::StringName &p_property,
                               const godot::Variant &p_value, const godot::String &p_path, int p_line);
};

} // namespace engine
