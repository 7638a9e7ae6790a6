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
    // The node's CollisionShape3D children.
    static std::vector<godot::CollisionShape3D *> shapes_of(const godot::Node &node);
    static std::string utf8(const godot::String &text);
};

} // namespace host
