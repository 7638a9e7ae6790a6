#pragma once

#include <godot_cpp/core/class_db.hpp>

#include <type_traits>
#include <vector>

namespace engine {

template <class Base> class InertObject;

// Makes an object that answers to the class name given.
using InertConstructor = godot::Object *(*)(const godot::StringName &p_class);

// What the layer asks of the class database beyond the binding's API.
struct ClassDBAccess {
    struct PropertySetGet {
        godot::PropertyInfo info;
        godot::StringName setter;
        godot::StringName getter;
        const godot::MethodBind *setter_bind = nullptr;
        const godot::MethodBind *getter_bind = nullptr;
        // An indexed property (ADD_PROPERTYI) passes its index to the setter and getter first; -1 for none.
        int index = -1;
        // A property of the engine's class that the layer simulates nothing of: the object keeps its value, and
        // reads default_value until it is set. Read-only when it has no setter name.
        bool stored = false;
        godot::Variant default_value;
    };

    // Properties with an index or a name in their names ("theme_override_colors/font_color", "bus/0/mute"),
    // which the engine's classes take through _set. In a pattern "{n}" stands for a number, "{name}" for one
    // or more characters other than '/', "{path}" for one or more of any.
    struct PropertyPattern {
        godot::String pattern;
        // The type and hint the values must fit; NIL takes any value.
        godot::PropertyInfo info;

        bool matches(const godot::String &p_property) const;
    };

    // The class's own or an inherited property; null when there is none.
    static const PropertySetGet *get_property(const godot::StringName &p_class, const godot::StringName &p_property);
    // The class's own or an inherited property that calls p_setter; null when none does.
    static const PropertySetGet *find_property_with_setter(const godot::StringName &p_class,
                                                           const godot::StringName &p_setter);
    // Base classes first, each in registration order.
    static std::vector<godot::PropertyInfo> get_property_list(const godot::StringName &p_class,
                                                              bool p_no_inheritance = false);
    static void add_stored_property(const godot::StringName &p_class, const godot::PropertyInfo &p_info,
                                    const godot::Variant &p_default, const godot::StringName &p_setter,
                                    const godot::StringName &p_getter);
    static void add_property_pattern(const godot::StringName &p_class, const godot::String &p_pattern,
                                     const godot::PropertyInfo &p_info);
    // The first pattern of the class, then of its bases, that the property's name fits; null when none does.
    static const PropertyPattern *find_property_pattern(const godot::StringName &p_class,
                                                        const godot::StringName &p_property);
    static const godot::MethodInfo *get_signal(const godot::StringName &p_class, const godot::StringName &p_signal);
    // Whether the class or a registered base overrides the engine callback.
    static bool overrides_virtual(const godot::StringName &p_class, const godot::StringName &p_virtual);

    static bool is_extension_class(const godot::StringName &p_class);
    // In registration order.
    static std::vector<godot::StringName> get_extension_class_list();
    static std::vector<godot::StringName> get_class_list();
    // Extension classes registered from now on belong to this level...
    static void set_current_level(GDExtensionInitializationLevel p_level);
    // ...and go, in reverse registration order, when it is deinitialised.
    static void deinitialize(GDExtensionInitializationLevel p_level);

    // A class with no C++ type of its own: p_constructor (null for an abstract class) makes an object of the
    // nearest modelled class that answers to p_name. See InertObject.
    static void register_inert_class(const godot::StringName &p_name, const godot::StringName &p_parent,
                                     InertConstructor p_constructor);
    // As above, making objects of the nearest class at or above p_parent that the layer models in C++ (an
    // abstract class when that one cannot be made).
    static void register_inert_class_below(const godot::StringName &p_name, const godot::StringName &p_parent,
                                           bool p_is_abstract);
    // Whether the class has no C++ type of its own.
    static bool is_inert_class(const godot::StringName &p_class);
    // What makes the objects of the inert classes below a modelled class: an InertObject of its own C++ type
    // (registering one sets it), or a stand-in for a class that cannot be made itself.
    static void set_inert_constructor(const godot::StringName &p_class, InertConstructor p_constructor);

    template <class T> static void register_engine_class() {
        if (godot::ClassDB::register_type<T, std::is_abstract_v<T>>(false)) {
            remember_inert_constructor<T>();
        }
    }
    // Engine classes that cannot be made by name, as the engine's abstract classes.
    template <class T> static void register_abstract_engine_class() {
        if (godot::ClassDB::register_type<T, true>(false)) {
            remember_inert_constructor<T>();
        }
    }

private:
    // Each modelled class can stand in for the inert classes below it.
    template <class T> static void remember_inert_constructor() {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> && !std::is_final_v<T>) {
            set_inert_constructor(T::get_class_static(), &InertObject<T>::create);
        }
    }
};

} // namespace engine

// Every modelled class can stand in for inert ones, so registering one needs InertObject.
#include "core/object/inert_object.h"
