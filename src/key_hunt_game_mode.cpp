/*
 * Keeps the key count and announces its changes by signal, so that listeners such as the door and
 * the overlay need no link to the pickups. Ending the game is separate: it loads the end screen
 * through the root and does not look at the count.
 */
#include "key_hunt_game_mode.h"

#include "utils/game_root.h"

#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

namespace {
const char *const END_SCREEN_PATH = "res://Levels/game_end_screen.tscn";
} // namespace

void KeyHuntGameMode::collect_key() {
    keys_found += 1;
    emit_signal("key_found", keys_found);
    // Equality makes this fire once, at the third key; a fourth would emit key_found alone.
    // Listeners hear key_found first.
    if (keys_found == KEYS_TO_FIND) {
        emit_signal("all_keys_found");
    }
}

int32_t KeyHuntGameMode::get_keys_found() const {
    return keys_found;
}

void KeyHuntGameMode::end_game() {
    GameRoot3D *root = GameRoot3D::get_singleton();
    if (root == nullptr) {
        // Nothing to end outside a running game.
        return;
    }
    const Ref<PackedScene> end_screen =
        ResourceLoader::get_singleton()->load(END_SCREEN_PATH, "", ResourceLoader::CACHE_MODE_REUSE);
    root->load_level(end_screen);
}

Ref<KeyHuntGameMode> KeyHuntGameMode::get_current() {
    const GameRoot3D *root = GameRoot3D::get_singleton();
    if (root == nullptr) {
        return Ref<KeyHuntGameMode>();
    }
    // The cast yields null for a missing mode or another kind, so callers test the reference.
    return Ref<KeyHuntGameMode>(Object::cast_to<KeyHuntGameMode>(root->get_game_mode().ptr()));
}

void KeyHuntGameMode::_bind_methods() {
    ADD_SIGNAL(MethodInfo("key_found", PropertyInfo(Variant::INT, "total_found")));
    ADD_SIGNAL(MethodInfo("all_keys_found"));
}

} // namespace godot
