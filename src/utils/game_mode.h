#pragma once

#include "utils/game_state.h"

#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource.hpp>

namespace godot {

// The rules a level is played by; the root plays a fresh copy of a level's prototype.
class GameMode : public Resource {
    GDCLASS(GameMode, Resource)

public:
    virtual void on_start();
    virtual void on_end();

    Ref<GameState> get_game_state() const;
    void set_game_state(const Ref<GameState> &value);
    Ref<PackedScene> get_player_scene() const;
    void set_player_scene(const Ref<PackedScene> &value);

protected:
    static void _bind_methods();

private:
    Ref<PackedScene> player_scene;
    Ref<GameState> game_state;
};

} // namespace godot
