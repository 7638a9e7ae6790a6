#pragma once

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/variant/string.hpp>

#include <string>
#include <vector>

namespace godot {
class CollisionShape3D;
} // namespace godot

namespace host {

// Small lookups the host's readers share.
struct SceneWalk {
    // The first child of the class, or null.
    static godot::Node *child_of_class(const godot::Node &node, const char *class_name);
    // The node's CollisionShape3D children.
    static std::vector<godot::CollisionShape3D *> shapes_of(const godot::Node &node);
    static godot::Node *node_of(uint64_t id);
    static std::string utf8(const godot::String &text);
};

} // namespace host
