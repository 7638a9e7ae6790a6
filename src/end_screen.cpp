#include "end_screen.h"

#include "utils/game_root.h"
#include "utils/property_binding.h"

#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/classes/engine.hpp>

namespace godot {

void EndScreen::_ready() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    if (Button *restart = get_node<Button>("RestartButton")) {
        restart->connect("button_down", callable_mp(this, &EndScreen::on_restart_button_down));
        restart->grab_focus();
    }
    if (Button *main_menu = get_node<Button>("MainMenuButton")) {
        main_menu->connect("button_down", callable_mp(this, &EndScreen::on_main_menu_button_down));
    }
}

Ref<PackedScene> EndScreen::get_main_menu_scene() const {
    return main_menu_scene;
}

void EndScreen::set_main_menu_scene(const Ref<PackedScene> &value) {
    main_menu_scene = value;
}

Ref<PackedScene> EndScreen::get_game_scene() const {
    return game_scene;
}

void EndScreen::set_game_scene(const Ref<PackedScene> &value) {
    game_scene = value;
}

// A second press before the level is gone would load a second game beside the first, whose
// spawner would never be unloaded; only the first press acts.
bool EndScreen::take_press() {
    const Node *level = get_owner();
    if (leaving || (level != nullptr && level->is_queued_for_deletion()) || GameRoot3D::get_singleton() == nullptr) {
        return false;
    }
    leaving = true;
    return true;
}

void EndScreen::on_restart_button_down() {
    // Without an owner there is no level to replace; a restart would put a game beside this screen.
    Node *level = get_owner();
    if (level == nullptr || !take_press()) {
        return;
    }
    level->queue_free();
    GameRoot3D::get_singleton()->instantiate_level(game_scene);
}

void EndScreen::on_main_menu_button_down() {
    if (!take_press()) {
        return;
    }
    GameRoot3D::get_singleton()->load_level(main_menu_scene);
}

void EndScreen::_bind_methods() {
    bind_property<EndScreen>(resource_property("main_menu_scene", "PackedScene"), &EndScreen::get_main_menu_scene,
                             &EndScreen::set_main_menu_scene);
    bind_property<EndScreen>(resource_property("game_scene", "PackedScene"), &EndScreen::get_game_scene,
                             &EndScreen::set_game_scene);
}

} // namespace godot
