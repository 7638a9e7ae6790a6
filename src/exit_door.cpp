#include "exit_door.h"

#include "key_hunt_game_mode.h"
#include "utils/signal_connection.h"

#include <godot_cpp/classes/animation_player.hpp>
#include <godot_cpp/classes/engine.hpp>

namespace godot {

void ExitDoor::_enter_tree() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    animation_player = get_node<AnimationPlayer>("AnimationPlayer");
    const Ref<KeyHuntGameMode> mode = KeyHuntGameMode::get_current();
    if (mode.is_valid()) {
        connect_once(mode.ptr(), "all_keys_found", callable_mp(this, &ExitDoor::open));
    }
}

void ExitDoor::open() {
    // Without its player the door has nothing to show; the lookup has reported it already.
    if (animation_player == nullptr) {
        return;
    }
    animation_player->play("open", -1.0, 1.0, false);
}

} // namespace godot
