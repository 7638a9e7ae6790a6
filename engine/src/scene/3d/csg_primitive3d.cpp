/*
 * Turns the triangle list that _build_faces returns into a brush, optionally with the surface
 * turned inside out. The setters for the flip and for the material mark the shape dirty, so that
 * the next update builds the brush anew.
 */
#include <godot_cpp/classes/csg_primitive3d.hpp>

#include "scene/3d/csg_boolean.h"

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <utility>

namespace godot {

CSGPrimitive3D::CSGPrimitive3D() = default;

CSGPrimitive3D::~CSGPrimitive3D() = default;

void CSGPrimitive3D::set_flip_faces(bool p_flip_faces) {
    flip_faces = p_flip_faces;
    _make_dirty();
}

bool CSGPrimitive3D::get_flip_faces() const {
    return flip_faces;
}

void CSGPrimitive3D::_set_primitive_material(const Ref<Material> &p_material) {
    material = p_material;
    _make_dirty();
}

Ref<Material> CSGPrimitive3D::_get_primitive_material() const {
    return material;
}

engine::csg::Brush CSGPrimitive3D::_build_brush() {
    std::vector<Vector3> faces = _build_faces();
    if (flip_faces) {
        // Swapping the second and third corners reverses a triangle's winding: corners 0, 1, 2
        // become 0, 2, 1, and the face looks the other way.
        for (size_t i = 0; i + 2 < faces.size(); i += 3) {
            std::swap(faces[i + 1], faces[i + 2]);
        }
    }
    return engine::csg::Brush::from_faces(faces, double(get_snap()));
}

void CSGPrimitive3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_flip_faces", "flip_faces"), &CSGPrimitive3D::set_flip_faces);
    ClassDB::bind_method(D_METHOD("get_flip_faces"), &CSGPrimitive3D::get_flip_faces);
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "flip_faces"), "set_flip_faces", "get_flip_faces");
}

} // namespace godot
