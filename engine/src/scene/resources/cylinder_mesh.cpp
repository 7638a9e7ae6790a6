/*
 * Gives CylinderMesh its shape settings and registers them with ClassDB. A setter that accepts its
 * value stores it and then calls request_update, so a change from a script and one from the
 * inspector take the same path; a getter just returns the field. The radii and the height arrive
 * as double and are narrowed to real_t. _bind_methods binds the methods first, since the
 * properties after them refer to them by name.
 */
#include <godot_cpp/classes/cylinder_mesh.hpp>

#include "scene/resources/primitive_mesh_binds.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

void CylinderMesh::set_top_radius(double p_radius) {
    top_radius = real_t(p_radius);
    request_update();
}

double CylinderMesh::get_top_radius() const {
    return top_radius;
}

void CylinderMesh::set_bottom_radius(double p_radius) {
    bottom_radius = real_t(p_radius);
    request_update();
}

double CylinderMesh::get_bottom_radius() const {
    return bottom_radius;
}

void CylinderMesh::set_height(double p_height) {
    height = real_t(p_height);
    request_update();
}

double CylinderMesh::get_height() const {
    return height;
}

void CylinderMesh::set_radial_segments(int32_t p_segments) {
    // What the helper returns is stored, not the argument, so get_radial_segments can give a
    // different number from the one set.
    radial_segments = engine::at_least_four_segments(p_segments);
    request_update();
}

int32_t CylinderMesh::get_radial_segments() const {
    return radial_segments;
}

void CylinderMesh::set_rings(int32_t p_rings) {
    // A negative count is refused before anything changes: rings keeps its old value and no update
    // is requested. 0 is allowed.
    ERR_FAIL_COND(p_rings < 0);
    rings = p_rings;
    request_update();
}

int32_t CylinderMesh::get_rings() const {
    return rings;
}

void CylinderMesh::set_cap_top(bool p_cap_top) {
    cap_top = p_cap_top;
    request_update();
}

bool CylinderMesh::is_cap_top() const {
    return cap_top;
}

void CylinderMesh::set_cap_bottom(bool p_cap_bottom) {
    cap_bottom = p_cap_bottom;
    request_update();
}

bool CylinderMesh::is_cap_bottom() const {
    return cap_bottom;
}

void CylinderMesh::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_top_radius", "radius"), &CylinderMesh::set_top_radius);
    ClassDB::bind_method(D_METHOD("get_top_radius"), &CylinderMesh::get_top_radius);
    ClassDB::bind_method(D_METHOD("set_bottom_radius", "radius"), &CylinderMesh::set_bottom_radius);
    ClassDB::bind_method(D_METHOD("get_bottom_radius"), &CylinderMesh::get_bottom_radius);
    ClassDB::bind_method(D_METHOD("set_height", "height"), &CylinderMesh::set_height);
    ClassDB::bind_method(D_METHOD("get_height"), &CylinderMesh::get_height);
    ClassDB::bind_method(D_METHOD("set_cap_top", "cap_top"), &CylinderMesh::set_cap_top);
    ClassDB::bind_method(D_METHOD("is_cap_top"), &CylinderMesh::is_cap_top);
    ClassDB::bind_method(D_METHOD("set_cap_bottom", "cap_bottom"), &CylinderMesh::set_cap_bottom);
    ClassDB::bind_method(D_METHOD("is_cap_bottom"), &CylinderMesh::is_cap_bottom);

    // Both radii may go down to 0 in the inspector, which turns that end into a point, while the
    // height below starts at 0.001. These ranges guide the inspector; the setters do not clamp.
    const char *const radius_hint = "0,100,0.001,or_greater,suffix:m";
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "top_radius", PROPERTY_HINT_RANGE, radius_hint), "set_top_radius",
                 "get_top_radius");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "bottom_radius", PROPERTY_HINT_RANGE, radius_hint), "set_bottom_radius",
                 "get_bottom_radius");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "height", PROPERTY_HINT_RANGE, "0.001,100,0.001,or_greater,suffix:m"),
                 "set_height", "get_height");
    // The segment and ring accessors are bound by this shared template, which is why they are
    // absent from the list above.
    engine::bind_radial_segments_and_rings<CylinderMesh>();
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "cap_top"), "set_cap_top", "is_cap_top");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "cap_bottom"), "set_cap_bottom", "is_cap_bottom");
}

} // namespace godot
