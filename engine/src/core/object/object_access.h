#pragma once

#include "core/object/class_db_access.h"

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/core/property_info.hpp>

#include <vector>

namespace engine {

// What the layer does with an Object beyond the binding's API.
struct ObjectAccess {
    // A property "metadata/<name>" is the object's metadata <name>.
    static constexpr const char *METADATA_PREFIX = "metadata/";

    // What takes a property by name, after the class's own _set and _get.
    struct PropertyTarget {
        enum class Kind {
            NONE,
            // A property with the class's own setter and getter: what the layer simulates.
            BOUND,
            // The values the object keeps: the class database's stored properties, the names that fit a pattern
            // of the class, and the properties the object's script exports.
            STORED,
            PATTERN,
            SCRIPT_PROPERTY,
            // The object's script itself.
            SCRIPT,
        };
        Kind kind = Kind::NONE;
        // The class database's property, for BOUND and STORED.
        const ClassDBAccess::PropertySetGet *property = nullptr;
        // What the values must fit.
        const godot::PropertyInfo *info = nullptr;
        bool writable = false;
        // What the property reads before it is set; null for nothing.
        const godot::Variant *default_value = nullptr;
    };

    static void set_queued_for_deletion(godot::Object &p_object) { p_object.queued_for_deletion = true; }
    static godot::StringName class_name(const godot::Object &p_object) { return p_object._get_class_namev(); }
    static int8_t &extension_instance(const godot::Object &p_object) { return p_object.extension_instance; }
    // Whether anything is connected to the signal, so an emitter can skip building its arguments.
    static bool has_connections(const godot::Object &p_object, const godot::StringName &p_signal);
    // The properties of the object's classes, base first, each as the classes' _validate_property leave it and
    // followed by the ones the class lists itself (see add_property_list_source); then its script and the
    // script's properties, the values it keeps under a pattern of its classes, and its metadata.
    static std::vector<godot::PropertyInfo> property_list(const godot::Object &p_object);
    // What a class that takes properties through its _set beyond those it binds (a control's theme overrides)
    // lists of them for an object, as the engine's _get_property_list does.
    using PropertyListSource = void (*)(const godot::Object &p_object, std::vector<godot::PropertyInfo> &r_list);
    static void add_property_list_source(const godot::StringName &p_class, PropertyListSource p_source);
    // Object::set, telling whether anything took the value: the class's _set, a bound setter, a stored value or
    // metadata. A stored value that does not fit its property is not kept.
    static bool assign(godot::Object &p_object, const godot::StringName &p_property, const godot::Variant &p_value);
    // What takes the property on an object of p_class; with p_object, its script's properties count too.
    static PropertyTarget target_of(const godot::StringName &p_class, const godot::Object *p_object,
                                    const godot::StringName &p_property);
};

} // namespace engine
