/*
 * Registers radius and height accessors and properties for a class T that has all four methods. A
 * property refers to its accessors by their bound names.
 */
#pragma once

#include <godot_cpp/core/class_db.hpp>

namespace engine {

// Capsules and cylinders expose the same two stored sizes, bound the same way.
template <class T> void bind_radius_and_height() {
    using godot::ClassDB;
    using godot::PropertyInfo;
    ClassDB::bind_method(godot::D_METHOD("set_radius", "radius"), &T::set_radius);
    ClassDB::bind_method(godot::D_METHOD("get_radius"), &T::get_radius);
    ClassDB::bind_method(godot::D_METHOD("set_height", "height"), &T::set_height);
    ClassDB::bind_method(godot::D_METHOD("get_height"), &T::get_height);
    // Minimum, maximum and step for the inspector. With or_greater, larger values than 100 can be
    // entered; the hint does not limit what the setters accept.
    const char *const size_hint = "0.001,100,0.001,or_greater,suffix:m";
    ClassDB::add_property(T::get_class_static(),
                          PropertyInfo(godot::Variant::FLOAT, "radius", godot::PROPERTY_HINT_RANGE, size_hint),
                          "set_radius", "get_radius");
    ClassDB::add_property(T::get_class_static(),
                          PropertyInfo(godot::Variant::FLOAT, "height", godot::PROPERTY_HINT_RANGE, size_hint),
                          "set_height", "get_height");
}

} // namespace engine
