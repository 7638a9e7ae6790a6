#pragma once

#include <godot_cpp/classes/csg_primitive3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

class Material;
class Mesh;

// A CSG shape of a mesh resource's triangles. It rebuilds when the mesh changes. A mesh that bounds no solid (open,
// not a manifold, crossing itself) takes part in unions as its faces only.
class CSGMesh3D : public CSGPrimitive3D {
    GDCLASS(CSGMesh3D, CSGPrimitive3D)

public:
    CSGMesh3D();
    ~CSGMesh3D() override;

    void set_mesh(const Ref<Mesh> &p_mesh);
    Ref<Mesh> get_mesh() const;
    void set_material(const Ref<Material> &p_material);
    Ref<Material> get_material() const;

protected:
    static void _bind_methods();

private:
    Ref<Mesh> mesh;

    void _mesh_changed();
    std::vector<Vector3> _build_faces() override;
};

} // namespace godot
