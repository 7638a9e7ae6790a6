#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/variant/transform3d.hpp>

namespace engine {

// What the node's global transform is in a tree, from its local transforms, so that it works out of one too.
inline godot::Transform3D branch_transform(const godot::Node *p_node) {
    godot::Transform3D transform;
    for (const godot::Node3D *node = godot::Object::cast_to<godot::Node3D>(p_node); node != nullptr;
         node = godot::Object::cast_to<godot::Node3D>(node->get_parent())) {
        transform = node->get_transform() * transform;
    }
    return transform;
}

// From p_node's space into p_to's, in a tree or out of one.
inline godot::Transform3D transform_between(const godot::Node *p_node, const godot::Node *p_to) {
    return branch_transform(p_to).affine_inverse() * branch_transform(p_node);
}

} // namespace engine
