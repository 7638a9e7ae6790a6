/*
 * Builds a sphere as a solid of revolution: _build_faces lays out half a circle from pole to pole,
 * and csg_revolved_faces turns it about the Y axis. Setters that alter the geometry mark the shape
 * dirty, which leads to a new call of _build_faces on the next update.
 */
#include <godot_cpp/classes/csg_sphere3d.hpp>

#include "scene/3d/csg_primitive_binds.h"
#include "scene/resources/primitive_mesh_binds.h"

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

#include <cmath>

namespace godot {

CSGSphere3D::CSGSphere3D() = default;

CSGSphere3D::~CSGSphere3D() = default;

void CSGSphere3D::set_radius(float p_radius) {
    // A refused radius leaves the old one in place and rebuilds nothing.
    ERR_FAIL_COND(p_radius <= 0);
    radius = p_radius;
    _make_dirty();
}

float CSGSphere3D::get_radius() const {
    return radius;
}

void CSGSphere3D::set_radial_segments(int32_t p_radial_segments) {
    radial_segments = engine::at_least_four_segments(p_radial_segments);
    _make_dirty();
}

int32_t CSGSphere3D::get_radial_segments() const {
    return radial_segments;
}

void CSGSphere3D::set_rings(int32_t p_rings) {
    // Values below one are raised to one rather than refused, so 0 and -5 are both stored as 1.
    rings = p_rings > 1 ? p_rings : 1;
    _make_dirty();
}

int32_t CSGSphere3D::get_rings() const {
    return rings;
}

void CSGSphere3D::set_smooth_faces(bool p_smooth_faces) {
    // Does not touch the triangles, so no rebuild is asked for.
    smooth_faces = p_smooth_faces;
}

bool CSGSphere3D::get_smooth_faces() const {
    return smooth_faces;
}

void CSGSphere3D::set_material(const Ref<Material> &p_material) {
    _set_primitive_material(p_material);
}

Ref<Material> CSGSphere3D::get_material() const {
    return _get_primitive_material();
}

// Evenly spaced latitudes, the poles exactly on the axis.
std::vector<Vector3> CSGSphere3D::_build_faces() {
    std::vector<engine::ProfilePoint> profile;
    // The poles are written with an exact zero. The cosine of a rounded quarter turn is a tiny
    // number instead, which would leave a pinhole ring at the pole.
    profile.push_back({0, radius});
    for (int32_t ring = 1; ring < rings; ring++) {
        // With radius 1 and 4 rings, the latitudes are 45, 0 and -45 degrees, giving about (0.707,
        // 0.707), (1, 0) and (0.707, -0.707) between the poles: rings + 1 points in total.
        const double latitude = Math_PI / 2 - Math_PI * ring / rings;
        profile.push_back({real_t(radius * std::cos(latitude)), real_t(radius * std::sin(latitude))});
    }
    profile.push_back({0, -radius});
    // No caps are needed, as the profile begins and ends on the axis.
    return engine::csg_revolved_faces(profile, radial_segments, false, false);
}

void CSGSphere3D::_bind_methods() {
    using Self = CSGSphere3D;
    ClassDB::bind_method(D_METHOD("set_radius", "radius"), &Self::set_radius);
    ClassDB::bind_method(D_METHOD("get_radius"), &Self::get_radius);
    ClassDB::bind_method(D_METHOD("set_radial_segments", "radial_segments"), &Self::set_radial_segments);
    ClassDB::bind_method(D_METHOD("get_radial_segments"), &Self::get_radial_segments);
    ClassDB::bind_method(D_METHOD("set_rings", "rings"), &Self::set_rings);
    ClassDB::bind_method(D_METHOD("get_rings"), &Self::get_rings);
    ClassDB::bind_method(D_METHOD("set_smooth_faces", "smooth_faces"), &Self::set_smooth_faces);
    ClassDB::bind_method(D_METHOD("get_smooth_faces"), &Self::get_smooth_faces);
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "radius", PROPERTY_HINT_RANGE, "0.001,100.0,0.001,suffix:m"),
                 "set_radius", "get_radius");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "radial_segments", PROPERTY_HINT_RANGE, "1,100,1"), "set_radial_segments",
                 "get_radial_segments");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "rings", PROPERTY_HINT_RANGE, "1,100,1"), "set_rings", "get_rings");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "smooth_faces"), "set_smooth_faces", "get_smooth_faces");
    engine::bind_csg_material<Self>();
}

} // namespace godot
