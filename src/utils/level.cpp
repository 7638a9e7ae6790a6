#include "utils/level.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

Ref<GameMode> Level3D::get_game_mode_prototype() const { return game_mode_prototype; }

void Level3D::set_game_mode_prototype(const Ref<GameMode> &value) { game_mode_prototype = value; }

void Level3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_game_mode_prototype"), &Level3D::get_game_mode_prototype);
    ClassDB::bind_method(D_METHOD("set_game_mode_prototype", "value"), &Level3D::set_game_mode_prototype);
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "game_mode_prototype", PROPERTY_HINT_RESOURCE_TYPE, "GameMode"),
            "set_game_mode_prototype", "get_game_mode_prototype");
}

} // namespace godot
