/*
 * Holds the parameters of a torus mesh and exposes them to scripts and the editor. Each setter
 * stores its value and then calls request_update, so an accepted change asks for the mesh to be
 * rebuilt; the two counts are checked first.
 */
#include <godot_cpp/classes/torus_mesh.hpp>

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

void TorusMesh::set_inner_radius(double p_radius) {
    // Narrowed to real_t, so in a single-precision build the getter can return a slightly
    // different number from the one that was set.
    inner_radius = real_t(p_radius);
    request_update();
}

double TorusMesh::get_inner_radius() const {
    return inner_radius;
}

void TorusMesh::set_outer_radius(double p_radius) {
    outer_radius = real_t(p_radius);
    request_update();
}

double TorusMesh::get_outer_radius() const {
    return outer_radius;
}

void TorusMesh::set_rings(int32_t p_rings) {
    // Three is the fewest that can close a loop around an area. A smaller count, such as 2,
    // reports an error, keeps the old value and requests no update.
    ERR_FAIL_COND(p_rings < 3);
    rings = p_rings;
    request_update();
}

int32_t TorusMesh::get_rings() const {
    return rings;
}

void TorusMesh::set_ring_segments(int32_t p_ring_segments) {
    // The same lower limit as for rings, again checked before anything is stored.
    ERR_FAIL_COND(p_ring_segments < 3);
    ring_segments = p_ring_segments;
    request_update();
}

int32_t TorusMesh::get_ring_segments() const {
    return ring_segments;
}

void TorusMesh::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_inner_radius", "radius"), &TorusMesh::set_inner_radius);
    ClassDB::bind_method(D_METHOD("get_inner_radius"), &TorusMesh::get_inner_radius);
    ClassDB::bind_method(D_METHOD("set_outer_radius", "radius"), &TorusMesh::set_outer_radius);
    ClassDB::bind_method(D_METHOD("get_outer_radius"), &TorusMesh::get_outer_radius);
    ClassDB::bind_method(D_METHOD("set_rings", "rings"), &TorusMesh::set_rings);
    ClassDB::bind_method(D_METHOD("get_rings"), &TorusMesh::get_rings);
    ClassDB::bind_method(D_METHOD("set_ring_segments", "rings"), &TorusMesh::set_ring_segments);
    ClassDB::bind_method(D_METHOD("get_ring_segments"), &TorusMesh::get_ring_segments);

    // These ranges guide the editor only. or_greater lets a typed value pass the upper end, so 128
    // is no cap on the counts, and the radius setters enforce no range themselves.
    const char *const radius_hint = "0.001,1000.0,0.001,or_greater,exp";
    const char *const count_hint = "3,128,1,or_greater";
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "inner_radius", PROPERTY_HINT_RANGE, radius_hint), "set_inner_radius",
                 "get_inner_radius");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "outer_radius", PROPERTY_HINT_RANGE, radius_hint), "set_outer_radius",
                 "get_outer_radius");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "rings", PROPERTY_HINT_RANGE, count_hint), "set_rings", "get_rings");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "ring_segments", PROPERTY_HINT_RANGE, count_hint), "set_ring_segments",
                 "get_ring_segments");
}

} // namespace godot
