/*
 * Wires the main menu's buttons once its children are ready: one loads the game scene through the
 * root, the other reveals the controls screen. A missing button is skipped and the rest still
 * works.
 */
#include "menu_ui.h"

#include "utils/game_root.h"
#include "utils/property_binding.h"

#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/classes/engine.hpp>

namespace godot {

void MenuUI::_ready() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    if (Button *start = get_node<Button>("StartButton")) {
        start->connect("button_down", callable_mp(this, &MenuUI::on_start_button_down));
        // Gives keyboard and gamepad users a starting point, since they can press only the focused
        // button.
        start->grab_focus();
    }
    if (Button *controls = get_node<Button>("ControlsButton")) {
        controls->connect("button_down", callable_mp(this, &MenuUI::on_controls_button_down));
    }
    // Kept for the button handler, which runs later and tests it for null. Hidden here, whatever
    // visibility the scene was saved with.
    controls_screen = get_node<Control>("ControlsScreen");
    if (controls_screen != nullptr) {
        controls_screen->set_visible(false);
    }
}

Ref<PackedScene> MenuUI::get_game_scene() const {
    return game_scene;
}

void MenuUI::set_game_scene(const Ref<PackedScene> &value) {
    game_scene = value;
}

void MenuUI::on_start_button_down() {
    if (GameRoot3D *root = GameRoot3D::get_singleton()) {
        root->load_level(game_scene);
    }
}

void MenuUI::on_controls_button_down() {
    if (controls_screen != nullptr) {
        controls_screen->set_visible(true);
    }
}

void MenuUI::_bind_methods() {
    bind_property<MenuUI>(resource_property("game_scene", "PackedScene"), &MenuUI::get_game_scene,
                          &MenuUI::set_game_scene);
}

} // namespace godot
