#pragma once

#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/variant/string.hpp>

namespace engine {

// The engine's display name of a key ("Space", "Ctrl", "A"); a key without one shows as its character.
godot::String key_name(godot::Key p_key);

} // namespace engine
