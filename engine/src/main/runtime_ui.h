#pragma once

#include <godot_cpp/variant/node_path.hpp>

namespace godot {
class Node;
} // namespace godot

namespace engine::ui {

// A player's click on the button at the path from the root: focus (when the button takes it), button_down,
// then pressed and button_up. A path that names no button a player could click is one error line and false.
bool press_button(godot::Node &p_root, const godot::NodePath &p_path);

} // namespace engine::ui
