#pragma once

#include <godot_cpp/classes/geometry_instance3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <memory>
#include <vector>

namespace engine {
struct CSGShape3DAccess;
namespace csg {
class Brush;
} // namespace csg
} // namespace engine

namespace godot {

class ArrayMesh;
class ConcavePolygonShape3D;

// A solid built from a shape and its CSG children, each combined into it in tree order by its own operation. Only
// the root of such a tree (a shape whose parent is no CSG shape) makes the final faces, and with use_collision a
// static body of them. A change rebuilds the root once, in a deferred call.
class CSGShape3D : public GeometryInstance3D {
    GDCLASS(CSGShape3D, GeometryInstance3D)
    friend struct ::engine::CSGShape3DAccess;

public:
    enum Operation {
        OPERATION_UNION = 0,
        OPERATION_INTERSECTION = 1,
        OPERATION_SUBTRACTION = 2,
    };

    ~CSGShape3D() override;

    bool is_root_shape() const;

    void set_operation(Operation p_operation);
    Operation get_operation() const;
    // Points are rounded to multiples of the snap before they are combined, so that faces meant to meet do.
    void set_snap(float p_snap);
    float get_snap() const;
    void set_calculate_tangents(bool p_enabled);
    bool is_calculating_tangents() const;

    void set_use_collision(bool p_enabled);
    bool is_using_collision() const;
    void set_collision_layer(uint32_t p_layer);
    uint32_t get_collision_layer() const;
    void set_collision_mask(uint32_t p_mask);
    uint32_t get_collision_mask() const;
    // Layer numbers run from 1 to 32.
    void set_collision_layer_value(int32_t p_layer_number, bool p_value);
    bool get_collision_layer_value(int32_t p_layer_number) const;
    void set_collision_mask_value(int32_t p_layer_number, bool p_value);
    bool get_collision_mask_value(int32_t p_layer_number) const;
    void set_collision_priority(double p_priority);
    double get_collision_priority() const;

    // A root's result since its last update: its transform (the identity: the mesh is in the shape's space) and
    // its mesh, one surface of its triangles. Empty before the first update and for shapes that are not roots.
    Array get_meshes() const;

protected:
    CSGShape3D();
    static void _bind_methods();
    void _notification(int p_what);

    // To be called by every setter that changes the shape: the root rebuilds in a deferred call.
    void _make_dirty(bool p_parent_removing = false);
    // For a shape whose geometry depends on where it is in the world: any move rebuilds it.
    void _set_follows_global_transform(bool p_follows);

private:
    Operation operation = OPERATION_UNION;
    float snap = 0.001f;
    bool calculate_tangents = true;
    bool use_collision = false;
    uint32_t collision_layer = 1;
    uint32_t collision_mask = 1;
    double collision_priority = 1.0;

    CSGShape3D *parent_shape = nullptr;
    bool dirty = false;
    bool last_visible = true;
    bool follows_global_transform = false;
    // The shape with its children combined, in its own space; null until first built.
    std::unique_ptr<engine::csg::Brush> brush;
    // What the root made at its last update, in its own space, and as a mesh.
    std::vector<Vector3> root_faces;
    Ref<ArrayMesh> root_mesh;
    // With use_collision, the root's static body in the physics server and the triangles it collides with.
    RID root_body;
    Ref<ConcavePolygonShape3D> root_collision_shape;

    // The shape's own solid, before its children; none for a combiner.
    virtual engine::csg::Brush _build_brush();
    const engine::csg::Brush &_get_brush();
    void _update_shape();
    void _create_collision();
    void _free_collision();
    void _update_root_mesh();
    void _update_collision_faces();
    void _update_transform_notification();
};

} // namespace godot

VARIANT_ENUM_CAST(godot::CSGShape3D::Operation);
