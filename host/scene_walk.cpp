/*
 * Collects a node's direct collision shape children, without descending into grandchildren, and
 * converts engine strings to standard ones.
 */
#include "scene_walk.h"

#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/core/object.hpp>

namespace host {

std::vector<godot::CollisionShape3D *> SceneWalk::shapes_of(const godot::Node &node) {
    std::vector<godot::CollisionShape3D *> shapes;
    for (int32_t i = 0; i < node.get_child_count(); i++) {
        if (auto *shape = godot::Object::cast_to<godot::CollisionShape3D>(node.get_child(i))) {
            shapes.push_back(shape);
        }
    }
    return shapes;
}

std::string SceneWalk::utf8(const godot::String &text) {
    // The temporary UTF-8 buffer lives until the returned string has copied it.
    return text.utf8().get_data();
}

} // namespace host
