#pragma once

#include <godot_cpp/core/class_db.hpp>

#include <type_traits>
#include <vector>

namespace engine {

// What the layer asks of the class database beyond the binding's API.
struct ClassDBAccess {
    struct PropertySetGet {
        godot::PropertyInfo info;
        godot::StringName setter;
        godot::StringName getter;
        const godot::MethodBind *setter_bind = nullptr;
        const godot::MethodBind *getter_bind = nullptr;
    };

    // The class's own or an inherited property; null when there is none.
    static const PropertySetGet *get_property(const godot::StringName &p_class, const godot::StringName &p_property);
    // Base classes first, each in registration order.
    static std::vector<godot::PropertyInfo> get_property_list(const godot::StringName &p_class,
                                                              bool p_no_inheritance = false);
    static const godot::MethodInfo *get_signal(const godot::StringName &p_class, const godot::StringName &p_signal);
    // Whether the class or a registered base overrides the engine callback.
    static bool overrides_virtual(const godot::StringName &p_class, const godot::StringName &p_virtual);

    // In registration order.
    static std::vector<godot::StringName> get_extension_class_list();
    // Extension classes registered from now on belong to this level...
    static void set_current_level(GDExtensionInitializationLevel p_level);
    // ...and go, in reverse registration order, when it is deinitialised.
    static void deinitialize(GDExtensionInitializationLevel p_level);

    // A class with no C++ type of its own: p_constructor (null for an abstract class) makes an object of the
    // nearest modelled class that answers to p_name. See InertObject.
    using NamedConstructor = godot::Object *(*)(const godot::StringName &p_name);
    static void register_inert_class(const godot::StringName &p_name, const godot::StringName &p_parent,
                                     NamedConstructor p_constructor);

    template <class T> static void register_engine_class() {
        godot::ClassDB::register_type<T, std::is_abstract_v<T>>(false);
    }
    // Engine classes that cannot be made by name, as the engine's abstract classes.
    template <class T> static void register_abstract_engine_class() { godot::ClassDB::register_type<T, true>(false); }
};

} // namespace engine
