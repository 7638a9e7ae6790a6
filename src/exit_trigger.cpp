/*
 * Watches for bodies entering the area and ends the game if the current key hunt's count equals
 * KEYS_TO_FIND at that moment; without a key hunt an entry does nothing.
 */
#include "exit_trigger.h"

#include "key_hunt_game_mode.h"
#include "utils/signal_connection.h"

#include <godot_cpp/classes/engine.hpp>

namespace godot {

void ExitTrigger::_enter_tree() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    connect_once(this, "body_entered", callable_mp(this, &ExitTrigger::on_body_entered));
}

void ExitTrigger::on_body_entered(Node3D *) {
    const Ref<KeyHuntGameMode> mode = KeyHuntGameMode::get_current();
    if (mode.is_valid() && mode->get_keys_found() == KeyHuntGameMode::KEYS_TO_FIND) {
        KeyHuntGameMode::end_game();
    }
}

} // namespace godot
