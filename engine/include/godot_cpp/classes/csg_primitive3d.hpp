#pragma once

#include <godot_cpp/classes/csg_shape3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <vector>

namespace godot {

class Material;

// A CSG shape made from a few sizes. Flipping its faces turns them inside out where they end up; the solid it
// bounds stays the same.
class CSGPrimitive3D : public CSGShape3D {
    GDCLASS(CSGPrimitive3D, CSGShape3D)

public:
    ~CSGPrimitive3D() override;

    void set_flip_faces(bool p_flip_faces);
    bool get_flip_faces() const;

protected:
    CSGPrimitive3D();
    static void _bind_methods();

    // Each primitive's material: kept for its faces, drawn by nothing.
    void _set_primitive_material(const Ref<Material> &p_material);
    Ref<Material> _get_primitive_material() const;

private:
    bool flip_faces = false;
    Ref<Material> material;

    engine::csg::Brush _build_brush() override;
    // The primitive's triangles in its own space, clockwise seen from outside.
    virtual std::vector<Vector3> _build_faces() = 0;
};

} // namespace godot
