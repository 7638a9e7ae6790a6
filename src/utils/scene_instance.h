#pragma once

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/core/memory.hpp>

namespace godot {

// A fresh instance of the scene whose root is a T, or null for an unset scene or another root,
// which is freed at once: nothing else would ever own it.
template <class T> T *instantiate_as(const Ref<PackedScene> &scene) {
    if (scene.is_null()) {
        return nullptr;
    }
    Node *instance = scene->instantiate();
    T *typed = Object::cast_to<T>(instance);
    if (typed == nullptr && instance != nullptr) {
        memdelete(instance);
    }
    return typed;
}

} // namespace godot
