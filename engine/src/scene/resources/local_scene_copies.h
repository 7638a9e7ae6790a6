#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/variant/variant.hpp>

#include <unordered_map>
#include <vector>

namespace godot {
class Node;
} // namespace godot

namespace engine {

// The copies one instantiation of a scene makes of the resources that are local to scene: one copy per original,
// shared by every node of that instance. A copy's own local-to-scene sub-resources are copied the same way; its
// other values, containers included, are the original's.
class LocalSceneCopies {
public:
    // The value a node of the instance rooted at p_scene gets for p_value.
    godot::Variant localize(const godot::Variant &p_value, godot::Node *p_scene);
    // Once the instance is built: each copy, in the order made, runs its setup_local_to_scene.
    void set_up_copies() const;

private:
    godot::Ref<godot::Resource> copy_of(const godot::Ref<godot::Resource> &p_original, godot::Node *p_scene);

    std::unordered_map<const godot::Resource *, godot::Ref<godot::Resource>> copy_by_original;
    std::vector<godot::Ref<godot::Resource>> copies_in_order;
};

} // namespace engine
