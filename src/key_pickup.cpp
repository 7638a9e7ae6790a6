#include "key_pickup.h"

#include "car_player.h"
#include "key_hunt_game_mode.h"
#include "utils/signal_connection.h"

#include <godot_cpp/classes/engine.hpp>

namespace godot {

void KeyPickup::_enter_tree() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    connect_once(this, "body_entered", callable_mp(this, &KeyPickup::on_body_entered));
}

void KeyPickup::on_body_entered(Node3D *body) {
    // Several contacts in one frame, or a second touch before the key is freed, count once.
    if (is_queued_for_deletion()) {
        return;
    }
    if (Object::cast_to<CarPlayer>(body) == nullptr) {
        return;
    }
    const Ref<KeyHuntGameMode> mode = KeyHuntGameMode::get_current();
    if (mode.is_valid()) {
        mode->collect_key();
    }
    queue_free();
}

} // namespace godot
