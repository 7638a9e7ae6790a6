#pragma once

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/string.hpp>

namespace godot {

// Binds get_<name>, then set_<name> with its argument "value", then the property naming both: the
// order in which every property of the game is registered.
template <class C, class G, class S> void bind_property(const PropertyInfo &info, G getter, S setter) {
    const String name(info.name);
    const StringName getter_name(String("get_") + name);
    const StringName setter_name(String("set_") + name);
    ClassDB::bind_method(D_METHOD(getter_name), getter);
    ClassDB::bind_method(D_METHOD(setter_name, "value"), setter);
    ClassDB::add_property(C::get_class_static(), info, setter_name, getter_name);
}

// A property holding a resource of the given class, such as "PackedScene" or "Curve".
inline PropertyInfo resource_property(const char *name, const char *resource_class) {
    return PropertyInfo(Variant::OBJECT, name, PROPERTY_HINT_RESOURCE_TYPE, resource_class);
}

// A list of engine class names, as the editor shows an array of StringName.
inline PropertyInfo class_names_property(const char *name) {
    return PropertyInfo(Variant::ARRAY, name, PROPERTY_HINT_ARRAY_TYPE, "StringName");
}

} // namespace godot
