#pragma once

#include "utils/game_mode.h"

#include <godot_cpp/classes/node3d.hpp>

namespace godot {

// Root node of a level scene; names the game mode the level is played by.
class Level3D : public Node3D {
    GDCLASS(Level3D, Node3D)

public:
    Ref<GameMode> get_game_mode_prototype() const;
    void set_game_mode_prototype(const Ref<GameMode> &value);

protected:
    static void _bind_methods();

private:
    Ref<GameMode> game_mode_prototype;
};

} // namespace godot
