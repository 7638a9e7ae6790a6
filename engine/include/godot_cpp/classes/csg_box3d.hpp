/*
 * Keeps a box as its size and makes its triangles from that in _build_faces.
 */
#pragma once

#include <godot_cpp/classes/csg_primitive3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

class Material;

// A box centred on the node: twelve triangles.
class CSGBox3D : public CSGPrimitive3D {
    GDCLASS(CSGBox3D, CSGPrimitive3D)

public:
    CSGBox3D();
    ~CSGBox3D() override;

    void set_size(const Vector3 &p_size);
    Vector3 get_size() const;
    void set_material(const Ref<Material> &p_material);
    Ref<Material> get_material() const;

protected:
    static void _bind_methods();

private:
    // Full edge lengths, not half extents: the default spans -0.5 to 0.5 on each axis.
    Vector3 size = Vector3(1, 1, 1);

    // Three corners a triangle, so 36 points for the twelve.
    std::vector<Vector3> _build_faces() override;
};

} // namespace godot
