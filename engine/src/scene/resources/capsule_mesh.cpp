/*
 * Holds a capsule mesh's radius, height, segment and ring counts, and asks for a rebuild through
 * request_update after each accepted change. Radius and height are adjusted together, so setting
 * one can alter the other.
 */
#include <godot_cpp/classes/capsule_mesh.hpp>

#include "scene/resources/capsule_proportions.h"
#include "scene/resources/primitive_mesh_binds.h"
#include "scene/resources/radius_height_shape.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

void CapsuleMesh::set_radius(double p_radius) {
    radius = real_t(p_radius);
    // With a height of 2, a radius of 1.5 exceeds half the height, so the height becomes 3; a
    // radius of 0.8 would leave it alone.
    engine::raise_height_to_fit_radius(radius, height);
    request_update();
}

double CapsuleMesh::get_radius() const {
    return radius;
}

void CapsuleMesh::set_height(double p_height) {
    height = real_t(p_height);
    engine::lower_radius_to_fit_height(radius, height);
    request_update();
}

double CapsuleMesh::get_height() const {
    return height;
}

void CapsuleMesh::set_radial_segments(int32_t p_segments) {
    radial_segments = engine::at_least_four_segments(p_segments);
    request_update();
}

int32_t CapsuleMesh::get_radial_segments() const {
    return radial_segments;
}

void CapsuleMesh::set_rings(int32_t p_rings) {
    // Zero rings are accepted; a negative count is refused before any update is requested.
    ERR_FAIL_COND(p_rings < 0);
    rings = p_rings;
    request_update();
}

int32_t CapsuleMesh::get_rings() const {
    return rings;
}

void CapsuleMesh::_bind_methods() {
    engine::bind_radius_and_height<CapsuleMesh>();
    engine::bind_radial_segments_and_rings<CapsuleMesh>();
}

} // namespace godot
