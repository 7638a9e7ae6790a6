#pragma once

#include <godot_cpp/classes/input.hpp>

namespace engine {

// The runtime's side of Input, beyond the binding's API.
struct InputAccess {
    // Each runtime starts with nothing held.
    static void clear(godot::Input &p_input);
};

} // namespace engine
