/*
 * Holds a mode's state and player scene as resource properties, with start and end hooks that do
 * nothing until a subclass overrides them.
 */
#include "utils/game_mode.h"

#include "utils/property_binding.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

// GameRoot3D calls this on its copy of the mode, before the players spawn.
void GameMode::on_start() {}

// Runs while the mode is still the root's active one.
void GameMode::on_end() {}

Ref<GameState> GameMode::get_game_state() const {
    return game_state;
}

void GameMode::set_game_state(const Ref<GameState> &value) {
    game_state = value;
}

Ref<PackedScene> GameMode::get_player_scene() const {
    return player_scene;
}

void GameMode::set_player_scene(const Ref<PackedScene> &value) {
    player_scene = value;
}

void GameMode::_bind_methods() {
    bind_property<GameMode>(resource_property("game_state", "GameState"), &GameMode::get_game_state,
                            &GameMode::set_game_state);
    bind_property<GameMode>(resource_property("player_scene", "PackedScene"), &GameMode::get_player_scene,
                            &GameMode::set_player_scene);
}

} // namespace godot
