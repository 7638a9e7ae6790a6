#pragma once

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/core/memory.hpp>

// A new node of the class, named, added under the parent.
template <class T> T *make_child(godot::Node *p_parent, const char *p_name) {
    T *node = memnew(T);
    node->set_name(p_name);
    p_parent->add_child(node);
    return node;
}
