/*
 * Gives the ray shape its physics-server counterpart and keeps its length and slope flag on the
 * object. Each setter stores its value and then emits the changed signal, and the bound properties
 * go through the same setters, so edits from scripts are announced as well.
 */
#include <godot_cpp/classes/separation_ray_shape3d.hpp>

#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

// The base class takes over the new RID and frees it in its destructor, so nothing needs releasing
// here.
SeparationRayShape3D::SeparationRayShape3D()
    : Shape3D(
          engine::physics::PhysicsServer::get_singleton().shape_create(engine::physics::ShapeType::SEPARATION_RAY)) {}

void SeparationRayShape3D::set_length(double p_length) {
    length = real_t(p_length);
    emit_changed();
}

double SeparationRayShape3D::get_length() const {
    return length;
}

void SeparationRayShape3D::set_slide_on_slope(bool p_active) {
    slide_on_slope = p_active;
    emit_changed();
}

bool SeparationRayShape3D::get_slide_on_slope() const {
    return slide_on_slope;
}

void SeparationRayShape3D::_bind_methods() {
    using Self = SeparationRayShape3D;
    ClassDB::bind_method(D_METHOD("set_length", "length"), &Self::set_length);
    ClassDB::bind_method(D_METHOD("get_length"), &Self::get_length);
    ClassDB::bind_method(D_METHOD("set_slide_on_slope", "active"), &Self::set_slide_on_slope);
    ClassDB::bind_method(D_METHOD("get_slide_on_slope"), &Self::get_slide_on_slope);

    // The range only guides the inspector; set_length() itself does not clamp, so 0 or a negative
    // length passes through.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "length", PROPERTY_HINT_RANGE, "0.001,100,0.001,or_greater,suffix:m"),
                 "set_length", "get_length");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "slide_on_slope"), "set_slide_on_slope", "get_slide_on_slope");
}

} // namespace godot
