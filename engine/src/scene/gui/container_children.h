#pragma once

#include <godot_cpp/classes/control.hpp>

#include <vector>

namespace engine {

// The children a container lays out: its visible controls, in child order (internal children are not laid out).
std::vector<godot::Control *> sortable_children(const godot::Node &p_container);
// What the children need lined up along an axis (0 across, 1 down), p_separation apart: the sum of their
// minimums along it, the largest across. Whole pixels, as the engine's boxes count.
godot::Vector2 line_minimum_size(const std::vector<godot::Control *> &p_children, int p_axis, int p_separation);
// A row or a column class (HBoxContainer, VSplitContainer) keeps its orientation: its "vertical" is no
// property of it, and setting it is an error. Otherwise r_vertical takes p_vertical; true when it did.
void hide_fixed_orientation(bool p_fixed, godot::PropertyInfo &r_property);
bool change_orientation(const godot::Control &p_container, bool p_fixed, bool p_vertical, bool &r_vertical);
// The largest combined minimum size among them, on each axis.
godot::Vector2 largest_child_minimum_size(const godot::Node &p_container);

} // namespace engine
