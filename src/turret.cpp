/*
 * Runs a gun that tracks a body, holds still for a moment and then fires a beam. Bodies entering
 * and leaving the awareness area maintain a list of ids, from which retarget() picks a target and
 * starts aiming, or goes idle. Each frame, update_state() moves from AIMING to LOCKED to FIRING as
 * the times run out, measured from state_time, which each state change resets. When the beam
 * leaves the tree, aiming starts again.
 */
#include "turret.h"

#include "beam.h"
#include "utils/facing.h"
#include "utils/property_binding.h"
#include "utils/ray_query.h"
#include "utils/scene_instance.h"
#include "utils/signal_connection.h"

#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/classes/time.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/dictionary.hpp>
#include <godot_cpp/variant/utility_functions.hpp>

namespace godot {

namespace {

const float RAY_LENGTH = 1000.0f;

// Ids are kept instead of pointers because a body can be freed at any time; a freed one, or id 0,
// gives null here.
Node3D *node_of(uint64_t id) {
    return Object::cast_to<Node3D>(ObjectDB::get_instance(id));
}

} // namespace

void Turret::_enter_tree() {
    // Set before the editor check so that the body stays put in the editor as well.
    set_freeze_mode(FREEZE_MODE_KINEMATIC);
    set_freeze_enabled(true);
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    if (Area3D *awareness = get_node<Area3D>("AwarenessArea")) {
        connect_once(awareness, "body_entered", callable_mp(this, &Turret::on_body_entered));
        connect_once(awareness, "body_exited", callable_mp(this, &Turret::on_body_exited));
    }
    gun = get_node<Node3D>("Gun");
}

void Turret::_process(double delta) {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    // The gun turns only while aiming. Once locked it keeps its direction, which gives a moving
    // target time to leave the line of fire.
    if (state == AIMING) {
        aim(delta);
    }
    update_state();
}

Node3D *Turret::get_target() const {
    return node_of(target);
}

void Turret::update_state() {
    const float now = now_seconds();
    // The else-if allows one step per call, so LOCKED lasts at least until the next frame even
    // with a lock_time of 0.
    if (state == AIMING && now >= state_time + aim_time) {
        state = LOCKED;
        state_time = now;
    } else if (state == LOCKED && now >= state_time + lock_time) {
        state = FIRING;
        state_time = now;
        fire();
    }
}

void Turret::aim(double delta) {
    const Node3D *aimed = get_target();
    if (aimed == nullptr || gun == nullptr) {
        return;
    }
    const Vector3 position = aimed->get_global_position();
    const float dt = float(delta);
    // The motion since the last aiming step estimates the velocity; a zero step gives none.
    const Vector3 lead = dt > 0.0f ? (position - last_target_position) / dt * lead_time : Vector3();
    // A target that moved 0.5 units in 0.1 seconds has speed 5; with a lead_time of 2 the gun aims
    // 10 units ahead of it.
    aim_point = position + lead;
    const Vector3 forward = (aim_point - gun->get_global_position()).normalized();
    // Straight up or down, or at the muzzle itself, the gun keeps its last aim.
    if (has_heading(forward)) {
        const Vector3 x = forward.cross(WORLD_UP);
        // The forward direction becomes the third column, the one fire() reads for its ray.
        gun->set_global_basis(Basis(x, forward.cross(x), forward));
    }
    // Stored even when the gun could not turn, so the next difference again covers a single step.
    last_target_position = position;
}

void Turret::fire() {
    if (gun == nullptr) {
        return;
    }
    const Vector3 from = gun->get_global_position();
    const Vector3 to = from + gun->get_global_basis().get_column(2) * RAY_LENGTH;
    // The turret and the body that carries it are never in their own line of fire.
    const Dictionary hit = intersect_ray(this, from, to, self_and_carriers_of(this));
    if (hit.is_empty()) {
        return;
    }
    Beam *beam = instantiate_as<Beam>(beam_scene);
    if (beam == nullptr) {
        return;
    }
    add_child(beam);
    // The beam ends at the first thing hit, which need not be the target.
    beam->set_endpoints(from, hit["position"]);
    beam->set_lifetime(beam_lifetime);
    // The beam's end is what takes the turret out of FIRING and back to aiming.
    beam->connect("tree_exited", callable_mp(this, &Turret::on_beam_exited));
}

Node3D *Turret::select_target() {
    // The first body in list order that qualifies wins; distance is not compared.
    for (int i = 0; i < detected_bodies.size(); i++) {
        Node3D *body = node_of(detected_bodies[i]);
        if (body == nullptr || is_self_or_carrier(body)) {
            continue;
        }
        // The comparison flips the test: normally a body on the list is attacked, and when
        // inverted, a body that is not on it.
        if (attack_classes.matches(body) != inverted) {
            if (inverted) {
                UtilityFunctions::print("selecting inverted target");
            }
            return body;
        }
    }
    return nullptr;
}

void Turret::retarget() {
    const Node3D *chosen = select_target();
    // Choosing again restarts the aiming time, even if the same body is chosen.
    target = chosen != nullptr ? chosen->get_instance_id() : 0;
    state = chosen != nullptr ? AIMING : IDLE;
    state_time = now_seconds();
}

void Turret::set_inverted(bool value) {
    inverted = value;
    // As retarget() leaves it, the old target cleared: a turret never holds a target while idle.
    retarget();
}

bool Turret::is_self_or_carrier(const Node *body) {
    // The area also reports the turret's own body and the one it rides on, which must not become
    // targets.
    return body == this || body->is_ancestor_of(this);
}

void Turret::on_body_entered(Node3D *body) {
    const uint64_t id = body->get_instance_id();
    if (!detected_bodies.has(id)) {
        detected_bodies.push_back(id);
    }
    // A target that still exists is kept; a newcomer only joins the list.
    if (get_target() == nullptr) {
        retarget();
    }
    UtilityFunctions::print(get_path(), " detected node ", body->get_path());
}

void Turret::on_body_exited(Node3D *body) {
    const uint64_t id = body->get_instance_id();
    const int index = detected_bodies.find(id);
    if (index >= 0) {
        // The last id fills the gap, so nothing has to shift: removing b from a, b, c, d leaves a,
        // d, c. This must come before retarget(), or the departed body could be chosen again.
        detected_bodies.set(index, detected_bodies[detected_bodies.size() - 1]);
        detected_bodies.remove_at(detected_bodies.size() - 1);
    }
    // retarget() replaces the target, the departed one included.
    if (id == target || get_target() == nullptr) {
        retarget();
    }
    UtilityFunctions::print(get_path(), " lost track of node ", body->get_path());
}

void Turret::on_beam_exited() {
    state = AIMING;
    state_time = now_seconds();
}

Array Turret::get_attack_classes() const {
    return attack_classes.to_array();
}

void Turret::set_attack_classes(const Array &value) {
    attack_classes.set_from(value);
}

Ref<PackedScene> Turret::get_beam_scene() const {
    return beam_scene;
}

void Turret::set_beam_scene(const Ref<PackedScene> &value) {
    beam_scene = value;
}

float Turret::now_seconds() {
    // Milliseconds since the engine started, as seconds: 1500 becomes 1.5.
    return float(Time::get_singleton()->get_ticks_msec()) * 0.001f;
}

void Turret::_bind_methods() {
    bind_property<Turret>(class_names_property("attack_classes"), &Turret::get_attack_classes,
                          &Turret::set_attack_classes);
    bind_property<Turret>(resource_property("beam_scene", "PackedScene"), &Turret::get_beam_scene,
                          &Turret::set_beam_scene);
}

} // namespace godot
