/*
 * Builds a ring by turning a closed polygon, the section of the tube, about the Y axis. The two
 * radii are the near and far edges of the tube, measured from the axis, and _build_faces derives
 * the tube's thickness and centre line from them. Changes to radii or side counts mark the shape
 * dirty for a rebuild.
 */
#include <godot_cpp/classes/csg_torus3d.hpp>

#include "scene/3d/csg_primitive_binds.h"

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

#include <algorithm>
#include <cmath>

namespace godot {

CSGTorus3D::CSGTorus3D() = default;

CSGTorus3D::~CSGTorus3D() = default;

void CSGTorus3D::set_inner_radius(float p_inner_radius) {
    // Taken in any order relative to the outer radius, because _build_faces sorts the two itself.
    inner_radius = p_inner_radius;
    _make_dirty();
}

float CSGTorus3D::get_inner_radius() const {
    return inner_radius;
}

void CSGTorus3D::set_outer_radius(float p_outer_radius) {
    outer_radius = p_outer_radius;
    _make_dirty();
}

float CSGTorus3D::get_outer_radius() const {
    return outer_radius;
}

void CSGTorus3D::set_sides(int32_t p_sides) {
    // Fewer than three sides enclose no area. Such a value is refused and the old one kept.
    ERR_FAIL_COND(p_sides < 3);
    sides = p_sides;
    _make_dirty();
}

int32_t CSGTorus3D::get_sides() const {
    return sides;
}

void CSGTorus3D::set_ring_sides(int32_t p_ring_sides) {
    ERR_FAIL_COND(p_ring_sides < 3);
    ring_sides = p_ring_sides;
    _make_dirty();
}

int32_t CSGTorus3D::get_ring_sides() const {
    return ring_sides;
}

void CSGTorus3D::set_smooth_faces(bool p_smooth_faces) {
    smooth_faces = p_smooth_faces;
}

bool CSGTorus3D::get_smooth_faces() const {
    return smooth_faces;
}

void CSGTorus3D::set_material(const Ref<Material> &p_material) {
    _set_primitive_material(p_material);
}

Ref<Material> CSGTorus3D::get_material() const {
    return _get_primitive_material();
}

// The tube's section is a polygon of ring_sides corners starting at its inner equator, run over the top first so
// that its faces look away from the tube's core. Equal radii make no ring.
std::vector<Vector3> CSGTorus3D::_build_faces() {
    // Sorting lets the radii be swapped without turning the surface inside out, which a negative
    // tube radius would do.
    const real_t smaller = std::min(inner_radius, outer_radius);
    const real_t larger = std::max(inner_radius, outer_radius);
    if (smaller == larger) {
        return {};
    }
    // Radii 0.5 and 1 give a tube radius of 0.25 around a centre line at 0.75.
    const real_t tube = (larger - smaller) / 2;
    const real_t centre = smaller + tube;
    std::vector<engine::ProfilePoint> profile;
    for (int32_t corner = 0; corner <= ring_sides; corner++) {
        // The loop runs one corner past the end to close the section. The remainder brings the
        // last angle back to exactly 0, so the last point equals the first; the sine of a rounded
        // full turn is not quite zero and would leave a gap. With the radii above and 4 ring
        // sides, the points are (0.5, 0), (0.75, 0.25), (1, 0), (0.75, -0.25) and (0.5, 0).
        const double angle = Math_TAU * (corner % ring_sides) / ring_sides;
        profile.push_back({real_t(centre - tube * std::cos(angle)), real_t(tube * std::sin(angle))});
    }
    // The section closes on itself away from the axis, so there are no ends to cap.
    return engine::csg_revolved_faces(profile, sides, false, false);
}

void CSGTorus3D::_bind_methods() {
    using Self = CSGTorus3D;
    ClassDB::bind_method(D_METHOD("set_inner_radius", "radius"), &Self::set_inner_radius);
    ClassDB::bind_method(D_METHOD("get_inner_radius"), &Self::get_inner_radius);
    ClassDB::bind_method(D_METHOD("set_outer_radius", "radius"), &Self::set_outer_radius);
    ClassDB::bind_method(D_METHOD("get_outer_radius"), &Self::get_outer_radius);
    ClassDB::bind_method(D_METHOD("set_sides", "sides"), &Self::set_sides);
    ClassDB::bind_method(D_METHOD("get_sides"), &Self::get_sides);
    ClassDB::bind_method(D_METHOD("set_ring_sides", "sides"), &Self::set_ring_sides);
    ClassDB::bind_method(D_METHOD("get_ring_sides"), &Self::get_ring_sides);
    ClassDB::bind_method(D_METHOD("set_smooth_faces", "smooth_faces"), &Self::set_smooth_faces);
    ClassDB::bind_method(D_METHOD("get_smooth_faces"), &Self::get_smooth_faces);
    // Bounds for the inspector's slider, where or_greater still lets a larger number be typed in.
    const char *const radius_hint = "0.001,1000.0,0.001,or_greater,exp,suffix:m";
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "inner_radius", PROPERTY_HINT_RANGE, radius_hint), "set_inner_radius",
                 "get_inner_radius");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "outer_radius", PROPERTY_HINT_RANGE, radius_hint), "set_outer_radius",
                 "get_outer_radius");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "sides", PROPERTY_HINT_RANGE, "3,64,1"), "set_sides", "get_sides");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "ring_sides", PROPERTY_HINT_RANGE, "3,64,1"), "set_ring_sides",
                 "get_ring_sides");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "smooth_faces"), "set_smooth_faces", "get_smooth_faces");
    engine::bind_csg_material<Self>();
}

} // namespace godot
