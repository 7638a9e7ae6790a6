/*
 * Logs key-hunt progress in a label: entering the tree subscribes to the current mode's signals
 * and finds the label, then each signal prepends a line.
 */
#include "game_ui.h"

#include "key_hunt_game_mode.h"
#include "utils/signal_connection.h"

#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/classes/label.hpp>
#include <godot_cpp/variant/utility_functions.hpp>

namespace godot {

void GameUI::_enter_tree() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    // Looked up only on entering the tree: a mode that becomes current later goes unheard until
    // the next entry.
    const Ref<KeyHuntGameMode> mode = KeyHuntGameMode::get_current();
    if (mode.is_valid()) {
        connect_once(mode.ptr(), "key_found", callable_mp(this, &GameUI::on_key_found));
        connect_once(mode.ptr(), "all_keys_found", callable_mp(this, &GameUI::on_all_keys_found));
    }
    debug_info = get_node<Label>("DebugInfo");
    if (debug_info == nullptr) {
        UtilityFunctions::push_error("failed to find debuginfo");
    }
}

void GameUI::add_line(const String &text) {
    // Without the label there is nowhere to write; the error was pushed on entering the tree.
    if (debug_info == nullptr) {
        return;
    }
    // The old text is kept whole: "b" added over "a" gives "b", a newline, "a".
    debug_info->set_text(text + String("\n") + debug_info->get_text());
}

void GameUI::on_key_found(int32_t total_found) {
    add_line(String("Total keys: ") + String::num(double(total_found), -1));
}

void GameUI::on_all_keys_found() {
    add_line("all keys found!!");
}

} // namespace godot
