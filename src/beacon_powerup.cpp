/*
 * Inverts turrets that enter the area and turns them back when the beacon leaves the tree.
 * on_body_entered records the affected turrets, and _exit_tree walks that record to undo the
 * effect. In the editor neither half runs.
 */
#include "beacon_powerup.h"

#include "turret.h"
#include "utils/signal_connection.h"

#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/variant/utility_functions.hpp>

namespace godot {

void BeaconPowerup::_enter_tree() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    // _enter_tree runs on every entry into the tree, so a plain connect could try to link the
    // signal twice.
    connect_once(this, "body_entered", callable_mp(this, &BeaconPowerup::on_body_entered));
}

void BeaconPowerup::_exit_tree() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    for (int i = 0; i < affected_turrets.size(); i++) {
        if (Turret *turret = Object::cast_to<Turret>(ObjectDB::get_instance(affected_turrets[i]))) {
            turret->set_inverted(false);
        }
    }
}

void BeaconPowerup::on_body_entered(Node3D *body) {
    UtilityFunctions::print(get_path(), " overlapped ", body->get_path());
    Turret *turret = Object::cast_to<Turret>(body);
    if (turret == nullptr) {
        return;
    }
    turret->set_inverted(true);
    affected_turrets.push_back(turret->get_instance_id());
    UtilityFunctions::print(get_path(), " ", body->get_path(), " is a turret");
}

} // namespace godot
