/*
 * Makes a CSG cylinder or cone by turning a two-point profile round an axis. The setters for
 * radius, height, sides and cone store their value and mark the node dirty; _build_faces then
 * reads all four together, so they can be set in any order. The material goes through the helpers
 * shared by the primitives.
 */
#include <godot_cpp/classes/csg_cylinder3d.hpp>

#include "scene/3d/csg_primitive_binds.h"

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

CSGCylinder3D::CSGCylinder3D() = default;

CSGCylinder3D::~CSGCylinder3D() = default;

void CSGCylinder3D::set_radius(float p_radius) {
    radius = p_radius;
    _make_dirty();
}

float CSGCylinder3D::get_radius() const {
    return radius;
}

void CSGCylinder3D::set_height(float p_height) {
    height = p_height;
    _make_dirty();
}

float CSGCylinder3D::get_height() const {
    return height;
}

void CSGCylinder3D::set_sides(int32_t p_sides) {
    // Fewer than three sides cannot enclose a volume. A refused value leaves the old count in
    // place and the node is not marked dirty.
    ERR_FAIL_COND(p_sides < 3);
    sides = p_sides;
    _make_dirty();
}

int32_t CSGCylinder3D::get_sides() const {
    return sides;
}

void CSGCylinder3D::set_cone(bool p_cone) {
    cone = p_cone;
    _make_dirty();
}

bool CSGCylinder3D::is_cone() const {
    return cone;
}

void CSGCylinder3D::set_smooth_faces(bool p_smooth_faces) {
    smooth_faces = p_smooth_faces;
}

bool CSGCylinder3D::get_smooth_faces() const {
    return smooth_faces;
}

void CSGCylinder3D::set_material(const Ref<Material> &p_material) {
    _set_primitive_material(p_material);
}

Ref<Material> CSGCylinder3D::get_material() const {
    return _get_primitive_material();
}

std::vector<Vector3> CSGCylinder3D::_build_faces() {
    // The profile is centred on the origin: a height of 2 and a radius of 0.5 give the points
    // (0.5, 1) and (0.5, -1). A cone differs only in its upper point, which moves onto the axis as
    // (0, 1), so the top shrinks to a tip.
    const real_t half = height / 2;
    return engine::csg_revolved_faces({{cone ? 0 : radius, half}, {radius, -half}}, sides, true, true);
}

void CSGCylinder3D::_bind_methods() {
    using Self = CSGCylinder3D;
    ClassDB::bind_method(D_METHOD("set_radius", "radius"), &Self::set_radius);
    ClassDB::bind_method(D_METHOD("get_radius"), &Self::get_radius);
    ClassDB::bind_method(D_METHOD("set_height", "height"), &Self::set_height);
    ClassDB::bind_method(D_METHOD("get_height"), &Self::get_height);
    ClassDB::bind_method(D_METHOD("set_sides", "sides"), &Self::set_sides);
    ClassDB::bind_method(D_METHOD("get_sides"), &Self::get_sides);
    ClassDB::bind_method(D_METHOD("set_cone", "cone"), &Self::set_cone);
    ClassDB::bind_method(D_METHOD("is_cone"), &Self::is_cone);
    ClassDB::bind_method(D_METHOD("set_smooth_faces", "smooth_faces"), &Self::set_smooth_faces);
    ClassDB::bind_method(D_METHOD("get_smooth_faces"), &Self::get_smooth_faces);
    // The ranges only guide the inspector. A script calling the setter can store a radius or
    // height outside them, as neither setter checks its value.
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "radius", PROPERTY_HINT_RANGE, "0.001,1000.0,0.001,or_greater,exp,suffix:m"),
        "set_radius", "get_radius");
    ADD_PROPERTY(
        PropertyInfo(Variant::FLOAT, "height", PROPERTY_HINT_RANGE, "0.001,1000.0,0.001,or_greater,exp,suffix:m"),
        "set_height", "get_height");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "sides", PROPERTY_HINT_RANGE, "3,64,1"), "set_sides", "get_sides");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "cone"), "set_cone", "is_cone");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "smooth_faces"), "set_smooth_faces", "get_smooth_faces");
    engine::bind_csg_material<Self>();
}

} // namespace godot
