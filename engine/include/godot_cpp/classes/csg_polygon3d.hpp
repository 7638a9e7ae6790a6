/*
 * Turns a flat outline into triangles that take part in a CSG tree. The setters hold the
 * parameters, and _build_faces reads them to give CSGPrimitive3D the triangles in the node's own
 * space. In path mode the result also depends on another node, the one path_node names, so a
 * change there matters as much as a call to a setter.
 */
#pragma once

#include <godot_cpp/classes/csg_primitive3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/node_path.hpp>
#include <godot_cpp/variant/packed_vector2_array.hpp>
#include <godot_cpp/variant/transform3d.hpp>

namespace godot {

class Material;
class Path3D;

// A polygon drawn in the node's XY plane and swept into a solid: pushed `depth` along -Z, spun round the Y axis,
// or moved along a path.
class CSGPolygon3D : public CSGPrimitive3D {
    GDCLASS(CSGPolygon3D, CSGPrimitive3D)

public:
    // Scenes and scripts hold these as plain integers, so renumbering them would change what saved
    // ones mean.
    enum Mode {
        MODE_DEPTH = 0,
        MODE_SPIN = 1,
        MODE_PATH = 2,
    };
    enum PathRotation {
        PATH_ROTATION_POLYGON = 0,
        PATH_ROTATION_PATH = 1,
        PATH_ROTATION_PATH_FOLLOW = 2,
    };
    enum PathIntervalType {
        PATH_INTERVAL_DISTANCE = 0,
        PATH_INTERVAL_SUBDIVIDE = 1,
    };

    CSGPolygon3D();
    ~CSGPolygon3D() override;

    void set_polygon(const PackedVector2Array &p_polygon);
    PackedVector2Array get_polygon() const;
    void set_mode(Mode p_mode);
    Mode get_mode() const;
    // At least 0.001.
    void set_depth(float p_depth);
    float get_depth() const;
    // More than 0 and at most 360.
    void set_spin_degrees(float p_spin_degrees);
    float get_spin_degrees() const;
    // At least three.
    void set_spin_sides(int32_t p_spin_sides);
    int32_t get_spin_sides() const;
    void set_path_node(const NodePath &p_path);
    NodePath get_path_node() const;
    void set_path_interval_type(PathIntervalType p_interval_type);
    PathIntervalType get_path_interval_type() const;
    void set_path_interval(float p_interval);
    float get_path_interval() const;
    void set_path_simplify_angle(float p_angle);
    float get_path_simplify_angle() const;
    void set_path_rotation(PathRotation p_rotation);
    PathRotation get_path_rotation() const;
    void set_path_local(bool p_enable);
    bool is_path_local() const;
    void set_path_continuous_u(bool p_enable);
    bool is_path_continuous_u() const;
    void set_path_u_distance(float p_distance);
    float get_path_u_distance() const;
    void set_path_joined(bool p_enable);
    bool is_path_joined() const;
    void set_smooth_faces(bool p_smooth_faces);
    bool get_smooth_faces() const;
    // The class has no material field: the reference lives in CSGPrimitive3D, reached through its
    // protected _set_primitive_material and _get_primitive_material.
    void set_material(const Ref<Material> &p_material);
    Ref<Material> get_material() const;

protected:
    static void _bind_methods();

private:
    PackedVector2Array polygon;
    Mode mode = MODE_DEPTH;
    float depth = 1.0f;
    float spin_degrees = 360.0f;
    // The spin is shared out among the sides: by default 360 / 8 = 45 degrees each.
    int32_t spin_sides = 8;
    NodePath path_node;
    PathIntervalType path_interval_type = PATH_INTERVAL_DISTANCE;
    float path_interval = 1.0f;
    float path_simplify_angle = 0.0f;
    PathRotation path_rotation = PATH_ROTATION_PATH_FOLLOW;
    bool path_local = false;
    bool path_continuous_u = true;
    float path_u_distance = 1.0f;
    bool path_joined = false;
    bool smooth_faces = false;
    // The path followed in path mode, by instance id: its curve changing, or it leaving or entering the tree,
    // rebuilds.
    uint64_t followed_path = 0;

    std::vector<Vector3> _build_faces() override;
    std::vector<Transform3D> _path_placements();
    // Takes a live pointer, but followed_path keeps just the id: the path is a separate node that
    // may be freed first, and an id can then be looked up without touching freed memory. Zero
    // stands for no path.
    void _follow_path(Path3D *p_path);
    void _path_changed();
};

} // namespace godot

// Binding the setters and getters that use these enums needs the casts, which stand outside the
// namespace and so name the enums in full.
VARIANT_ENUM_CAST(godot::CSGPolygon3D::Mode);
VARIANT_ENUM_CAST(godot::CSGPolygon3D::PathRotation);
VARIANT_ENUM_CAST(godot::CSGPolygon3D::PathIntervalType);
