/*
 * Holds the dimensions and the level of detail of a sphere mesh and exposes them as properties.
 * Each setter that accepts its value stores it first and then calls request_update, so the update
 * works from the new fields. Radius and height are independent here: setting one does not adjust
 * the other.
 */
#include <godot_cpp/classes/sphere_mesh.hpp>

#include "scene/resources/primitive_mesh_binds.h"
#include "scene/resources/radius_height_shape.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

void SphereMesh::set_radius(double p_radius) {
    radius = real_t(p_radius);
    request_update();
}

double SphereMesh::get_radius() const {
    return radius;
}

void SphereMesh::set_height(double p_height) {
    height = real_t(p_height);
    request_update();
}

double SphereMesh::get_height() const {
    return height;
}

void SphereMesh::set_radial_segments(int32_t p_segments) {
    radial_segments = engine::at_least_four_segments(p_segments);
    request_update();
}

int32_t SphereMesh::get_radial_segments() const {
    return radial_segments;
}

void SphereMesh::set_rings(int32_t p_rings) {
    // Zero or less is refused with an error: the old count stays and no update is requested.
    ERR_FAIL_COND(p_rings < 1);
    rings = p_rings;
    request_update();
}

int32_t SphereMesh::get_rings() const {
    return rings;
}

void SphereMesh::set_is_hemisphere(bool p_is_hemisphere) {
    is_hemisphere = p_is_hemisphere;
    request_update();
}

bool SphereMesh::get_is_hemisphere() const {
    return is_hemisphere;
}

void SphereMesh::_bind_methods() {
    // These shared templates cover the sizes and the two counts, so only the hemisphere flag is
    // bound by hand.
    engine::bind_radius_and_height<SphereMesh>();
    engine::bind_radial_segments_and_rings<SphereMesh>();
    ClassDB::bind_method(D_METHOD("set_is_hemisphere", "is_hemisphere"), &SphereMesh::set_is_hemisphere);
    ClassDB::bind_method(D_METHOD("get_is_hemisphere"), &SphereMesh::get_is_hemisphere);

    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "is_hemisphere"), "set_is_hemisphere", "get_is_hemisphere");
}

} // namespace godot
