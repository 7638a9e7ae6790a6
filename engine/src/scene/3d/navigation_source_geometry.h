#pragma once

#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <vector>

namespace godot {
class NavigationMesh;
class Node;
} // namespace godot

namespace engine {

// The triangles a navigation mesh bakes from: what its parsed geometry type names (mesh instances, static
// colliders or both) among the nodes its source geometry mode picks, three points each in p_root's space, front
// faces as the engine winds them. It walks nodes only, so it needs no running tree.
class NavigationSourceGeometry {
public:
    static std::vector<godot::Vector3> collect(const godot::NavigationMesh &p_mesh, godot::Node *p_root);

private:
    NavigationSourceGeometry(const godot::NavigationMesh &p_mesh, godot::Node *p_root);

    const godot::NavigationMesh &mesh;
    godot::Node *root;
    std::vector<godot::Vector3> faces;

    void parse(godot::Node *p_node, bool p_recurse);
    void parse_mesh_instance(godot::Node *p_node);
    void parse_static_body(godot::Node *p_node);
    void parse_csg_shape(godot::Node *p_node);
    void parse_grid_map(godot::Node *p_node);
    // p_placement places the faces in p_node's space.
    void add_faces(const std::vector<godot::Vector3> &p_local_faces, godot::Node *p_node,
                   const godot::Transform3D &p_placement = godot::Transform3D());
};

} // namespace engine
