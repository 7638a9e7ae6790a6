/*
 * Gathers the triangles that a navigation mesh is baked from. collect picks the starting nodes by
 * the mesh's source geometry mode and hands them to parse, which tries each one as a mesh
 * instance, a static body or both, and goes down to the children when asked. Both kinds end in
 * add_faces, which moves the points into the root's space and appends them to the one list that
 * collect returns. The helpers turn shapes into triangles and find transforms and group members by
 * walking parents and children.
 */
#include "scene/3d/navigation_source_geometry.h"

#include "scene/resources/primitive_mesh_faces.h"
#include "scene/resources/shape3d_access.h"
#include "servers/physics_3d/shape_data.h"

#include <godot_cpp/classes/box_mesh.hpp>
#include <godot_cpp/classes/box_shape3d.hpp>
#include <godot_cpp/classes/capsule_mesh.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/cylinder_mesh.hpp>
#include <godot_cpp/classes/cylinder_shape3d.hpp>
#include <godot_cpp/classes/mesh_instance3d.hpp>
#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/sphere_mesh.hpp>
#include <godot_cpp/classes/sphere_shape3d.hpp>
#include <godot_cpp/classes/static_body3d.hpp>

namespace engine {

namespace {

using godot::NavigationMesh;
using godot::Node;
using godot::Node3D;
using godot::Object;
using godot::Ref;
using godot::Transform3D;
using godot::Vector3;

// What the node's global transform is in a tree, from its local transforms, so that it works out of one too.
Transform3D branch_transform(const Node *p_node) {
    Transform3D transform;
    // The climb ends at the first ancestor that is not a Node3D, so a plain Node in between cuts
    // off the transforms above it. A p_node that is no Node3D itself gives the identity.
    for (const Node3D *node = Object::cast_to<Node3D>(p_node); node != nullptr;
         node = Object::cast_to<Node3D>(node->get_parent())) {
        // The parent goes on the left because the climb starts at the child: unrotated, a node at
        // x = 2 under one at x = 5 ends at x = 7.
        transform = node->get_transform() * transform;
    }
    return transform;
}

// A collision shape as the engine parses it: the primitive mesh of its size, with that mesh's default detail.
Ref<godot::PrimitiveMesh> mesh_of_shape(const godot::Shape3D *p_shape) {
    if (const auto *box = Object::cast_to<godot::BoxShape3D>(p_shape)) {
        Ref<godot::BoxMesh> mesh;
        mesh.instantiate();
        mesh->set_size(box->get_size());
        return mesh;
    }
    if (const auto *sphere = Object::cast_to<godot::SphereShape3D>(p_shape)) {
        Ref<godot::SphereMesh> mesh;
        mesh.instantiate();
        mesh->set_radius(sphere->get_radius());
        // A SphereMesh keeps its height apart from its radius, so both must be set or the ball
        // comes out squashed: radius 2 needs height 4.
        mesh->set_height(sphere->get_radius() * 2);
        return mesh;
    }
    if (const auto *capsule = Object::cast_to<godot::CapsuleShape3D>(p_shape)) {
        Ref<godot::CapsuleMesh> mesh;
        mesh.instantiate();
        mesh->set_radius(capsule->get_radius());
        mesh->set_height(capsule->get_height());
        return mesh;
    }
    if (const auto *cylinder = Object::cast_to<godot::CylinderShape3D>(p_shape)) {
        Ref<godot::CylinderMesh> mesh;
        mesh.instantiate();
        mesh->set_top_radius(cylinder->get_radius());
        mesh->set_bottom_radius(cylinder->get_radius());
        mesh->set_height(cylinder->get_height());
        return mesh;
    }
    // Null makes parse_static_body take the triangles from the shape data instead.
    return Ref<godot::PrimitiveMesh>();
}

// The triangles of a shape that keeps its form in the physics server: a hull, a triangle mesh or a height map.
std::vector<Vector3> faces_of_shape_data(const godot::Shape3D *p_shape) {
    const std::shared_ptr<const physics::ShapeData> &data = Shape3DAccess::server_shape(p_shape).get_geometry().data;
    return data != nullptr ? data->faces() : std::vector<Vector3>();
}

// The nodes of p_node's whole tree, or of its branch outside one, that are in the group, in tree order.
void find_in_group(Node *p_node, const godot::StringName &p_group, std::vector<Node *> &r_nodes) {
    if (p_node->is_in_group(p_group)) {
        r_nodes.push_back(p_node);
    }
    // A member's children are searched too, so members nested below other members are also listed.
    for (int32_t i = 0; i < p_node->get_child_count(); i++) {
        find_in_group(p_node->get_child(i), p_group, r_nodes);
    }
}

Node *top_of(Node *p_node) {
    while (p_node->get_parent() != nullptr) {
        p_node = p_node->get_parent();
    }
    return p_node;
}

} // namespace

std::vector<Vector3> NavigationSourceGeometry::collect(const NavigationMesh &p_mesh, Node *p_root) {
    NavigationSourceGeometry geometry(p_mesh, p_root);
    // This mode parses p_root itself as well as everything below it, so p_root must not be null.
    if (p_mesh.get_source_geometry_mode() == NavigationMesh::SOURCE_GEOMETRY_ROOT_NODE_CHILDREN) {
        geometry.parse(p_root, true);
        return geometry.faces;
    }
    std::vector<Node *> sources;
    // The search starts at the top of the tree, not at p_root, so members outside p_root's branch
    // count as well; their points still end up in p_root's space.
    find_in_group(top_of(p_root), p_mesh.get_source_group_name(), sources);
    const bool recurse = p_mesh.get_source_geometry_mode() == NavigationMesh::SOURCE_GEOMETRY_GROUPS_WITH_CHILDREN;
    for (Node *source : sources) {
        geometry.parse(source, recurse);
    }
    return geometry.faces;
}

NavigationSourceGeometry::NavigationSourceGeometry(const NavigationMesh &p_mesh, Node *p_root)
    : mesh(p_mesh), root(p_root) {}

void NavigationSourceGeometry::parse(Node *p_node, bool p_recurse) {
    const NavigationMesh::ParsedGeometryType type = mesh.get_parsed_geometry_type();
    // Each test rules out just the one type that leaves its kind out, so PARSED_GEOMETRY_BOTH
    // passes the two of them.
    if (type != NavigationMesh::PARSED_GEOMETRY_STATIC_COLLIDERS) {
        parse_mesh_instance(p_node);
    }
    if (type != NavigationMesh::PARSED_GEOMETRY_MESH_INSTANCES) {
        parse_static_body(p_node);
    }
    // Children are visited even when the node itself gave no triangles.
    if (p_recurse) {
        for (int32_t i = 0; i < p_node->get_child_count(); i++) {
            parse(p_node->get_child(i), true);
        }
    }
}

void NavigationSourceGeometry::parse_mesh_instance(Node *p_node) {
    const auto *instance = Object::cast_to<godot::MeshInstance3D>(p_node);
    if (instance != nullptr && instance->get_mesh().is_valid()) {
        add_faces(faces_of(**instance->get_mesh()), p_node);
    }
}

void NavigationSourceGeometry::parse_static_body(Node *p_node) {
    const auto *body = Object::cast_to<godot::StaticBody3D>(p_node);
    // One shared bit is enough: layers 3 against mask 1 leave 1 and the body is taken, layers 2
    // against mask 1 leave 0 and it is skipped.
    if (body == nullptr || (body->get_collision_layer() & mesh.get_collision_mask()) == 0) {
        return;
    }
    // Looks at direct children alone, which is where a body's collision shapes sit.
    for (int32_t i = 0; i < p_node->get_child_count(); i++) {
        auto *shape_node = Object::cast_to<godot::CollisionShape3D>(p_node->get_child(i));
        if (shape_node == nullptr || shape_node->is_disabled() || shape_node->get_shape().is_null()) {
            continue;
        }
        const Ref<godot::PrimitiveMesh> shape_mesh = mesh_of_shape(*shape_node->get_shape());
        add_faces(shape_mesh.is_valid() ? faces_of(**shape_mesh) : faces_of_shape_data(*shape_node->get_shape()),
                  shape_node);
    }
}

void NavigationSourceGeometry::add_faces(const std::vector<Vector3> &p_local_faces, Node *p_node) {
    // Goes up from the node and back down into the root's space. With the root at x = 10 and the
    // node at x = 12, neither rotated, a local x of 1 becomes 3. The affine inverse also undoes a
    // scaled root.
    const Transform3D to_root = branch_transform(root).affine_inverse() * branch_transform(p_node);
    for (const Vector3 &point : p_local_faces) {
        faces.push_back(to_root.xform(point));
    }
}

} // namespace engine
