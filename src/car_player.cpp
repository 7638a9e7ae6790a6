/*
 * Feeds player input to the driving model and manages the car's roof item and hit points.
 * set_player_input ties actions to handlers that scale each value into a request for CarPhysics.
 * The equip methods all pass through mount_roof_item, which starts the timer that _process checks.
 * Damage counts down separately and ends the game.
 */
#include "car_player.h"

#include "key_hunt_game_mode.h"
#include "utils/damage_protocol.h"
#include "utils/player_input.h"
#include "utils/property_binding.h"
#include "utils/scene_instance.h"
#include "utils/tick_clock.h"

#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

namespace godot {

void CarPlayer::_ready() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    roof_slot = get_node<Node3D>("RoofSlot");
}

void CarPlayer::_process(double) {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    if (roof_slot == nullptr || roof_slot->get_child_count() <= 0) {
        return;
    }
    if (tick_seconds() > roof_item_expiry) {
        clear_roof_slot();
    }
}

void CarPlayer::set_player_input(PlayerInput *input) {
    input->add_binding(ActionBinding("steer_left", "steer_right", callable_mp(this, &CarPlayer::on_steer)));
    input->add_binding(ActionBinding("accelerate", callable_mp(this, &CarPlayer::on_accelerate)));
    input->add_binding(ActionBinding("brake", callable_mp(this, &CarPlayer::on_brake)));
}

Node *CarPlayer::to_node() {
    return this;
}

void CarPlayer::place_at(const Transform3D &transform) {
    set_transform(transform);
    // Comes after set_transform, which would otherwise bring in the scale of the given transform.
    set_scale(Vector3(1.0f, 1.0f, 1.0f));
}

void CarPlayer::equip_turret() {
    mount_roof_item(turret_scene);
}

void CarPlayer::equip_beacon() {
    mount_roof_item(beacon_scene);
}

void CarPlayer::equip_shield() {
    mount_roof_item(shield_scene);
}

void CarPlayer::mount_roof_item(const Ref<PackedScene> &scene) {
    // Clears first, so the old item goes even when the new scene cannot be mounted.
    clear_roof_slot();
    if (roof_slot == nullptr) {
        return;
    }
    Node3D *item = instantiate_as<Node3D>(scene);
    if (item == nullptr) {
        return;
    }
    roof_slot->add_child(item);
    // Needs the item in the tree, so it follows add_child.
    item->set_global_transform(roof_slot->get_global_transform());
    roof_item_expiry = tick_seconds() + double(roof_item_duration);
}

void CarPlayer::clear_roof_slot() {
    if (roof_slot == nullptr) {
        return;
    }
    for (int32_t i = 0; i < roof_slot->get_child_count(); i++) {
        // Deletion waits until the end of the frame, so the child count holds during the loop and
        // an old item briefly coexists with its replacement.
        roof_slot->get_child(i)->queue_free();
    }
}

void CarPlayer::damage() {
    // Starting from 5, the fifth hit reaches 0 and ends the game.
    hit_points -= 1;
    if (hit_points > 0) {
        return;
    }
    // Every further hit ends the game again.
    KeyHuntGameMode::end_game();
}

void CarPlayer::on_steer(const Ref<InputEvent> &, float value) {
    // A full input of 1 asks for a yaw rate of 0.7.
    set_steering(steering_scale * value);
}

void CarPlayer::on_accelerate(const Ref<InputEvent> &, float value) {
    // A full input of 1 asks for a target speed of 40.
    set_throttle(throttle_scale * value);
}

void CarPlayer::on_brake(const Ref<InputEvent> &, float value) {
    // The handbrake is on or off: any non-zero value applies it in full.
    set_handbrake(value != 0.0f);
}

#define CAR_PLAYER_SCENE(m_name)                                                                                       \
    bind_property<CarPlayer>(resource_property(#m_name, "PackedScene"), &CarPlayer::get_##m_name,                      \
                             &CarPlayer::set_##m_name)

void CarPlayer::_bind_methods() {
    bind_damage<CarPlayer>();
    CAR_PLAYER_SCENE(turret_scene);
    CAR_PLAYER_SCENE(beacon_scene);
    CAR_PLAYER_SCENE(shield_scene);
}

#undef CAR_PLAYER_SCENE

} // namespace godot
