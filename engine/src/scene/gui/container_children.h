#pragma once

#include <godot_cpp/classes/control.hpp>

#include <vector>

namespace engine {

// The children a container lays out: its visible controls, in child order (internal children are not laid out).
std::vector<godot::Control *> sortable_children(const godot::Node &p_container);
// The largest combined minimum size among them, on each axis.
godot::Vector2 largest_child_minimum_size(const godot::Node &p_container);

} // namespace engine
