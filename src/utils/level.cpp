/*
 * Stores the game mode a level is set up with. GameRoot3D reads it when no mode is active and
 * plays a copy, not this object.
 */
#include "utils/level.h"

#include "utils/property_binding.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

Ref<GameMode> Level3D::get_game_mode_prototype() const {
    return game_mode_prototype;
}

void Level3D::set_game_mode_prototype(const Ref<GameMode> &value) {
    game_mode_prototype = value;
}

void Level3D::_bind_methods() {
    bind_property<Level3D>(resource_property("game_mode_prototype", "GameMode"), &Level3D::get_game_mode_prototype,
                           &Level3D::set_game_mode_prototype);
}

} // namespace godot
