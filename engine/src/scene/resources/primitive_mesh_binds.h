#pragma once

#include <godot_cpp/core/class_db.hpp>

namespace engine {

// Capsule, sphere and cylinder meshes go round the Y axis in the same two counts, bound the same way.
template <class T> void bind_radial_segments_and_rings() {
    using godot::ClassDB;
    using godot::PropertyInfo;
    ClassDB::bind_method(godot::D_METHOD("set_radial_segments", "segments"), &T::set_radial_segments);
    ClassDB::bind_method(godot::D_METHOD("get_radial_segments"), &T::get_radial_segments);
    ClassDB::bind_method(godot::D_METHOD("set_rings", "rings"), &T::set_rings);
    ClassDB::bind_method(godot::D_METHOD("get_rings"), &T::get_rings);
    ClassDB::add_property(
        T::get_class_static(),
        PropertyInfo(godot::Variant::INT, "radial_segments", godot::PROPERTY_HINT_RANGE, "1,100,1,or_greater"),
        "set_radial_segments", "get_radial_segments");
    ClassDB::add_property(T::get_class_static(),
                          PropertyInfo(godot::Variant::INT, "rings", godot::PROPERTY_HINT_RANGE, "1,100,1,or_greater"),
                          "set_rings", "get_rings");
}

// Box and prism sides are cut by the same three counts, bound the same way.
template <class T> void bind_subdivisions() {
    using godot::ClassDB;
    using godot::PropertyInfo;
    ClassDB::bind_method(godot::D_METHOD("set_subdivide_width", "subdivide"), &T::set_subdivide_width);
    ClassDB::bind_method(godot::D_METHOD("get_subdivide_width"), &T::get_subdivide_width);
    ClassDB::bind_method(godot::D_METHOD("set_subdivide_height", "divisions"), &T::set_subdivide_height);
    ClassDB::bind_method(godot::D_METHOD("get_subdivide_height"), &T::get_subdivide_height);
    ClassDB::bind_method(godot::D_METHOD("set_subdivide_depth", "divisions"), &T::set_subdivide_depth);
    ClassDB::bind_method(godot::D_METHOD("get_subdivide_depth"), &T::get_subdivide_depth);
    const char *const hint = "0,100,1,or_greater";
    for (const char *axis : {"width", "height", "depth"}) {
        const godot::String name = godot::String("subdivide_") + axis;
        ClassDB::add_property(T::get_class_static(),
                              PropertyInfo(godot::Variant::INT, name, godot::PROPERTY_HINT_RANGE, hint),
                              godot::StringName("set_" + name), godot::StringName("get_" + name));
    }
}

// Fewer than four segments around would not enclose anything; the engine raises such counts to four.
inline int32_t at_least_four_segments(int32_t p_segments) {
    return p_segments > 4 ? p_segments : 4;
}

// Box and plane sides are cut into subdivisions + 1 strips; a negative count means none.
inline int32_t non_negative_subdivisions(int32_t p_subdivide) {
    return p_subdivide > 0 ? p_subdivide : 0;
}

} // namespace engine
