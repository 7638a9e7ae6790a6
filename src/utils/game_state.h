#pragma once

#include <godot_cpp/classes/resource.hpp>

namespace godot {

// The per-game state: each active game mode holds its own copy of its prototype's.
class GameState : public Resource {
    GDCLASS(GameState, Resource)

protected:
    static void _bind_methods() {}
};

} // namespace godot
