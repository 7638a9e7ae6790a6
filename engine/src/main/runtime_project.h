#pragma once

#include "servers/physics_3d/space_parameters.h"

#include <optional>

namespace godot {
class Node;
class Window;
} // namespace godot

namespace engine::project {

// Reads <root>/project.godot into the project settings, learns the uids of the project's files and fills the
// input map. False, reported, when there is no project or its file cannot be read.
bool load_settings();
// The project's physics_ticks_per_second, when it sets one.
std::optional<int> physics_ticks_per_second();
// The project's physics/3d sleep settings; the engine's defaults stand for those it does not set.
physics::SleepParameters sleep_parameters();
// The main scene, instantiated and added under p_root; null, reported, when it cannot be.
godot::Node *instance_main_scene(godot::Window &p_root);

} // namespace engine::project
