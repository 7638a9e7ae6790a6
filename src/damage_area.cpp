/*
 * Damages entering bodies that match a class list and removes the area when its animation has run
 * out. _enter_tree connects the signal and finds the player that _process watches.
 */
#include "damage_area.h"

#include "utils/damage_protocol.h"
#include "utils/property_binding.h"
#include "utils/signal_connection.h"

#include <godot_cpp/classes/animation_player.hpp>
#include <godot_cpp/classes/engine.hpp>

namespace godot {

void DamageArea::_enter_tree() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    connect_once(this, "body_entered", callable_mp(this, &DamageArea::on_body_entered));
    animation_player = get_node<AnimationPlayer>("AnimationPlayer");
}

// No editor guard: in the editor the player is never looked up.
void DamageArea::_process(double) {
    // A 1.5 second animation frees the area on the first frame whose position reaches 1.5; without
    // a player this check never removes it.
    if (animation_player != nullptr &&
        animation_player->get_current_animation_position() >= animation_player->get_current_animation_length()) {
        queue_free();
    }
}

Array DamageArea::get_target_classes() const {
    return target_classes.to_array();
}

void DamageArea::set_target_classes(const Array &value) {
    target_classes.set_from(value);
}

void DamageArea::on_body_entered(Node3D *body) {
    // Tested once on entry, so a later change to the list does not affect bodies already inside.
    if (target_classes.matches(body)) {
        deal_damage(body);
    }
}

void DamageArea::_bind_methods() {
    bind_property<DamageArea>(class_names_property("target_classes"), &DamageArea::get_target_classes,
                              &DamageArea::set_target_classes);
}

} // namespace godot
