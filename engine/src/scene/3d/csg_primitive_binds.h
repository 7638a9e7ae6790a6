#pragma once

#include "scene/resources/face_builders.h"

#include <godot_cpp/core/class_db.hpp>

#include <vector>

namespace engine {

// Every CSG primitive has its own material property, bound the same way.
template <class T> void bind_csg_material() {
    using godot::ClassDB;
    ClassDB::bind_method(godot::D_METHOD("set_material", "material"), &T::set_material);
    ClassDB::bind_method(godot::D_METHOD("get_material"), &T::get_material);
    ClassDB::add_property(T::get_class_static(),
                          godot::PropertyInfo(godot::Variant::OBJECT, "material", godot::PROPERTY_HINT_RESOURCE_TYPE,
                                              "BaseMaterial3D,ShaderMaterial"),
                          "set_material", "get_material");
}

// The round CSG primitives start each ring on +X, where append_revolved_faces starts on +Z: a quarter turn about
// Y, done exactly.
inline Faces csg_revolved_faces(const std::vector<ProfilePoint> &p_profile, int32_t p_segments, bool p_cap_top,
                                bool p_cap_bottom) {
    Faces faces;
    append_revolved_faces(p_profile, p_segments, p_cap_top, p_cap_bottom, faces);
    for (godot::Vector3 &point : faces) {
        point = godot::Vector3(point.z, point.y, -point.x);
    }
    return faces;
}

} // namespace engine
