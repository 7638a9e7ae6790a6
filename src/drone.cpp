#include "drone.h"

#include "car_player.h"
#include "utils/facing.h"
#include "utils/game_root.h"
#include "utils/property_binding.h"
#include "utils/scene_instance.h"

#include <godot_cpp/classes/animation_player.hpp>
#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/classes/navigation_agent3d.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/transform3d.hpp>

namespace godot {

namespace {

const float DROP_DISTANCE = 2.0f;
const char *const DROP_ANIMATION = "drop";

// The first slot's car, or null without a root, a spawned player or a car.
CarPlayer *first_players_car() {
    const GameRoot3D *root = GameRoot3D::get_singleton();
    if (root == nullptr) {
        return nullptr;
    }
    const Vector<IPlayer *> players = root->get_players();
    if (players.is_empty() || players[0] == nullptr) {
        return nullptr;
    }
    return Object::cast_to<CarPlayer>(players[0]->to_node());
}

} // namespace

void Drone::_ready() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    nav_agent = get_node<NavigationAgent3D>("NavigationAgent3D");
    animation_player = get_node<AnimationPlayer>("AnimationPlayer");
    update_target();
}

void Drone::_process(double delta) {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    if (state == CHASING) {
        chase(delta);
    } else if (animation_player->get_current_animation_position() >= animation_player->get_current_animation_length()) {
        explode();
    }
}

CarPlayer *Drone::find_target() {
    CarPlayer *car = Object::cast_to<CarPlayer>(ObjectDB::get_instance(target));
    if (car == nullptr) {
        car = first_players_car();
        target = car != nullptr ? car->get_instance_id() : 0;
    }
    return car;
}

void Drone::update_target() {
    frames_until_retarget = retarget_interval;
    const CarPlayer *car = find_target();
    if (car == nullptr || nav_agent == nullptr) {
        return;
    }
    const Vector3 predicted = car->get_global_position() + car->get_car_velocity() * lead_time;
    nav_agent->set_target_position(predicted);
}

void Drone::chase(double delta) {
    // Without a car there is no predicted point to drop at.
    if (!move_along_path(delta)) {
        return;
    }
    if (nav_agent->get_target_position().distance_to(get_global_position()) < DROP_DISTANCE) {
        drop();
    }
}

bool Drone::move_along_path(double delta) {
    frames_until_retarget -= 1;
    if (frames_until_retarget <= 0) {
        update_target();
    }
    // A drone whose car is gone holds still until there is one again.
    if (nav_agent == nullptr || ObjectDB::get_instance(target) == nullptr) {
        return false;
    }
    const Vector3 direction = (nav_agent->get_next_path_position() - get_global_position()).normalized();
    // Place and heading in one move: each move walks the drone's whole branch.
    Transform3D flown = get_global_transform();
    flown.origin += direction * float(delta) * speed;
    face(direction, flown.basis);
    set_global_transform(flown);
    return true;
}

// Mirrored on purpose: X and Y as the flight rule gives them, not normalised.
void Drone::face(const Vector3 &direction, Basis &r_basis) {
    if (!has_heading(direction)) {
        return;
    }
    const Vector3 x = direction.cross(WORLD_UP);
    r_basis = Basis(x, x.cross(direction), direction);
}

void Drone::drop() {
    state = DROPPING;
    // Without its drop animation nothing would ever end the drop: the drone explodes at once.
    if (animation_player == nullptr || !animation_player->has_animation(DROP_ANIMATION)) {
        explode();
        return;
    }
    animation_player->play(DROP_ANIMATION, -1.0, 1.0, false);
}

void Drone::explode() {
    set_process(false);
    if (Node3D *explosion = instantiate_as<Node3D>(explosion_scene)) {
        add_sibling(explosion);
        explosion->set_global_position(get_global_position());
    }
    queue_free();
}

Ref<PackedScene> Drone::get_explosion_scene() const {
    return explosion_scene;
}

void Drone::set_explosion_scene(const Ref<PackedScene> &value) {
    explosion_scene = value;
}

void Drone::_bind_methods() {
    bind_property<Drone>(resource_property("explosion_scene", "PackedScene"), &Drone::get_explosion_scene,
                         &Drone::set_explosion_scene);
}

} // namespace godot
