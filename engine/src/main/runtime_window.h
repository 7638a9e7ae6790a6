#pragma once

namespace godot {
class Window;
} // namespace godot

namespace engine::project {

// Sizes the root window as the project's display settings say (the engine's 1152x648 where they say nothing);
// a setting that is no positive integer is reported and its default used.
void apply_window_size(godot::Window &p_root);

} // namespace engine::project
