#include "utils/game_mode.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

void GameMode::on_start() {}

void GameMode::on_end() {}

Ref<GameState> GameMode::get_game_state() const { return game_state; }

void GameMode::set_game_state(const Ref<GameState> &value) { game_state = value; }

Ref<PackedScene> GameMode::get_player_scene() const { return player_scene; }

void GameMode::set_player_scene(const Ref<PackedScene> &value) { player_scene = value; }

void GameMode::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_game_state"), &GameMode::get_game_state);
    ClassDB::bind_method(D_METHOD("set_game_state", "value"), &GameMode::set_game_state);
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "game_state", PROPERTY_HINT_RESOURCE_TYPE, "GameState"),
            "set_game_state", "get_game_state");
    ClassDB::bind_method(D_METHOD("get_player_scene"), &GameMode::get_player_scene);
    ClassDB::bind_method(D_METHOD("set_player_scene", "value"), &GameMode::set_player_scene);
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "player_scene", PROPERTY_HINT_RESOURCE_TYPE, "PackedScene"),
            "set_player_scene", "get_player_scene");
}

} // namespace godot
