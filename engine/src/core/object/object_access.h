#pragma once

#include <godot_cpp/classes/object.hpp>

#include <vector>

namespace engine {

// What the layer does with an Object beyond the binding's API.
struct ObjectAccess {
    // A property "metadata/<name>" is the object's metadata <name>.
    static constexpr const char *METADATA_PREFIX = "metadata/";

    static void set_queued_for_deletion(godot::Object &p_object) { p_object.queued_for_deletion = true; }
    static godot::StringName class_name(const godot::Object &p_object) { return p_object._get_class_namev(); }
    static int8_t &extension_instance(const godot::Object &p_object) { return p_object.extension_instance; }
    // Whether anything is connected to the signal, so an emitter can skip building its arguments.
    static bool has_connections(const godot::Object &p_object, const godot::StringName &p_signal);
    // The properties of the object's classes, base first, each as the classes' _validate_property leave it and
    // followed by the ones the class lists itself (see add_property_list_source); then the properties the object
    // keeps itself (its metadata).
    static std::vector<godot::PropertyInfo> property_list(const godot::Object &p_object);
    // What a class that takes properties through its _set beyond those it binds (a control's theme overrides)
    // lists of them for an object, as the engine's _get_property_list does.
    using PropertyListSource = void (*)(const godot::Object &p_object, std::vector<godot::PropertyInfo> &r_list);
    static void add_property_list_source(const godot::StringName &p_class, PropertyListSource p_source);
    // Object::set, telling whether anything took the value: the class's _set, a bound setter or metadata.
    static bool assign(godot::Object &p_object, const godot::StringName &p_property, const godot::Variant &p_value);
};

} // namespace engine
