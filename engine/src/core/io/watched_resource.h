#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/variant/callable.hpp>

namespace engine {

// Puts p_resource in r_held in place of what it held, moving p_on_changed from the old resource's "changed" to
// the new one's, as nodes and resources follow the resources they use.
template <class T>
void watch_resource(godot::Ref<T> &r_held, const godot::Ref<T> &p_resource, const godot::Callable &p_on_changed) {
    if (r_held.is_valid()) {
        r_held->disconnect("changed", p_on_changed);
    }
    r_held = p_resource;
    if (r_held.is_valid()) {
        r_held->connect("changed", p_on_changed);
    }
}

} // namespace engine
