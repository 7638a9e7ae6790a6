#include "perception.h"

#include "scene_walk.h"

#include <godot_cpp/classes/animation_player.hpp>
#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/label.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/classes/static_body3d.hpp>
#include <godot_cpp/classes/window.hpp>

namespace host {

using godot::Node;
using godot::Node3D;
using godot::Object;
using godot::Vector3;

namespace {

// The game's classes, as the player recognises what is on screen.
const char *const GAME_ROOT = "GameRoot3D";
const char *const LEVEL = "Level3D";
const char *const PLAYER_CAR = "CarPlayer";

Vector3 flat(const Vector3 &v) {
    return Vector3(v.x, 0.0f, v.z);
}

Vector3 flat_unit(const Vector3 &v) {
    const Vector3 f = flat(v);
    return f.length_squared() > 1e-8f ? f.normalized() : Vector3(0.0f, 0.0f, 1.0f);
}

std::vector<Solid> solids_of(const Node &node) {
    std::vector<Solid> solids;
    for (godot::CollisionShape3D *shape : SceneWalk::shapes_of(node)) {
        if (std::optional<Solid> solid = Solid::of(*shape)) {
            solids.push_back(*solid);
        }
    }
    return solids;
}

void collect_static_solids(const Node &node, std::vector<Solid> &solids) {
    for (int32_t i = 0; i < node.get_child_count(); i++) {
        const Node *child = node.get_child(i);
        if (Object::cast_to<godot::StaticBody3D>(child) != nullptr) {
            const std::vector<Solid> own = solids_of(*child);
            solids.insert(solids.end(), own.begin(), own.end());
        }
        collect_static_solids(*child, solids);
    }
}

// The level that is on screen: the one not on its way out.
Node *current_level(const Node &game_root) {
    for (int32_t i = game_root.get_child_count() - 1; i >= 0; i--) {
        Node *child = game_root.get_child(i);
        if (child->is_class(LEVEL) && !child->is_queued_for_deletion()) {
            return child;
        }
    }
    return nullptr;
}

void read_buttons(const Node &node, std::vector<ButtonView> &buttons) {
    for (int32_t i = 0; i < node.get_child_count(); i++) {
        const Node *child = node.get_child(i);
        if (const auto *button = Object::cast_to<godot::Button>(child)) {
            if (button->is_visible_in_tree()) {
                buttons.push_back(ButtonView{SceneWalk::utf8(godot::String(button->get_path())),
                                             SceneWalk::utf8(button->get_text())});
            }
        }
        read_buttons(*child, buttons);
    }
}

void read_car(godot::RigidBody3D &car, CarView &view) {
    const godot::Transform3D transform = car.get_global_transform();
    view.id = car.get_instance_id();
    view.position = transform.origin;
    view.forward = flat_unit(transform.basis.get_column(2));
    view.left = flat_unit(transform.basis.get_column(0));
    view.velocity = car.get_linear_velocity();
    view.forward_speed = view.velocity.dot(view.forward);
    view.yaw_rate = car.get_angular_velocity().y;
    view.shapes = solids_of(car);
}

} // namespace

void Perception::look(godot::Window &root, WorldView &view) {
    view = WorldView();
    const Node *game_root = SceneWalk::child_of_class(root, GAME_ROOT);
    Node *level = game_root != nullptr ? current_level(*game_root) : nullptr;
    if (level == nullptr) {
        return;
    }
    view.level_id = level->get_instance_id();
    if (layout_.level_id != view.level_id) {
        read_layout(*level);
    }
    read_screen(*level, view);
    if (auto *car = Object::cast_to<godot::RigidBody3D>(SceneWalk::child_of_class(*game_root, PLAYER_CAR))) {
        view.has_car = true;
        read_car(*car, view.car);
    }
    for (int32_t i = 0; i < level->get_child_count(); i++) {
        Node *child = level->get_child(i);
        read_level_child(*child, role_of(*child), view);
    }
    read_beams(view);
}

void Perception::read_layout(Node &level) {
    layout_ = LevelLayout();
    roles.clear();
    parts.clear();
    layout_.level_id = level.get_instance_id();
    collect_static_solids(level, layout_.static_solids);
    for (int32_t i = 0; i < level.get_child_count(); i++) {
        Node *child = level.get_child(i);
        auto *placed = Object::cast_to<Node3D>(child);
        if (placed == nullptr) {
            continue;
        }
        if (child->is_class("SpawnPoint3D")) {
            layout_.player_spawns.push_back(placed->get_global_position());
        } else if (child->is_class("Spawner")) {
            for (int32_t j = 0; j < child->get_child_count(); j++) {
                if (auto *point = Object::cast_to<Node3D>(child->get_child(j))) {
                    layout_.enemy_spawns.push_back(point->get_global_position());
                }
            }
        } else if (child->is_class("ExitTrigger")) {
            const std::vector<Solid> exit = solids_of(*child);
            layout_.has_exit = !exit.empty();
            if (layout_.has_exit) {
                layout_.exit = exit.front();
            }
        } else if (child->is_class("Turret")) {
            Node *awareness = part(*child, "AwarenessArea");
            const std::vector<Solid> sight = awareness != nullptr ? solids_of(*awareness) : std::vector<Solid>();
            const float range = sight.empty() ? 0.0f : sight.front().bounding_radius();
            layout_.turrets.push_back(TurretView{{child->get_instance_id(), placed->get_global_position()}, range});
        }
    }
}

Perception::Role Perception::role_of(Node &node) {
    const auto known = roles.find(node.get_instance_id());
    if (known != roles.end()) {
        return known->second;
    }
    Role role = Role::Other;
    if (node.is_class("KeyPickup")) {
        role = Role::Key;
    } else if (node.is_class("CarPhysics")) {
        role = Role::EnemyCar;
    } else if (node.is_class("Drone")) {
        role = Role::Drone;
    } else if (node.is_class("DamageArea")) {
        role = Role::Explosion;
    } else if (node.is_class("ExitDoor")) {
        role = Role::Door;
    } else if (node.is_class("GameUI")) {
        role = Role::Hud;
    }
    roles.emplace(node.get_instance_id(), role);
    return role;
}

void Perception::read_screen(Node &level, WorldView &view) {
    if (Node *menu = SceneWalk::child_of_class(level, "MenuUI")) {
        view.screen = WorldView::Screen::Menu;
        read_buttons(*menu, view.buttons);
    } else if (Node *end = SceneWalk::child_of_class(level, "EndScreen")) {
        view.screen = WorldView::Screen::EndScreen;
        read_buttons(*end, view.buttons);
    } else {
        view.screen = WorldView::Screen::Level;
    }
}

void Perception::read_level_child(Node &child, Role role, WorldView &view) {
    if (child.is_queued_for_deletion()) {
        return;
    }
    if (role == Role::Hud) {
        read_hud(child, view);
        return;
    }
    auto *placed = Object::cast_to<Node3D>(&child);
    if (placed == nullptr) {
        return;
    }
    switch (role) {
    case Role::Key:
        view.keys.push_back(Thing{child.get_instance_id(), placed->get_global_position()});
        break;
    case Role::EnemyCar:
        read_enemy_car(*placed, view);
        break;
    case Role::Drone:
        read_drone(*placed, view);
        break;
    case Role::Explosion:
        view.explosions.push_back(Thing{child.get_instance_id(), placed->get_global_position()});
        view.damage_sources.push_back(
            DamageSource{DamageSource::Kind::Explosion, child.get_instance_id(), solids_of(child)});
        break;
    case Role::Door:
        read_door(child, view);
        break;
    case Role::Hud:
    case Role::Turret:
    case Role::Other:
        break;
    }
}

void Perception::read_beams(WorldView &view) {
    for (const TurretView &turret : layout_.turrets) {
        const Node *node = SceneWalk::node_of(turret.id);
        if (node == nullptr) {
            continue;
        }
        for (int32_t i = 0; i < node->get_child_count(); i++) {
            Node *child = node->get_child(i);
            if (!child->is_class("Beam") || child->is_queued_for_deletion()) {
                continue;
            }
            std::vector<Solid> shapes = solids_of(*child);
            if (shapes.empty()) {
                continue;
            }
            const Solid &capsule = shapes.front();
            const Vector3 half_axis = capsule.transform.basis.get_column(1) * (capsule.half_height + capsule.radius);
            view.beams.push_back(BeamView{child->get_instance_id(), capsule.transform.origin - half_axis,
                                          capsule.transform.origin + half_axis});
            view.damage_sources.push_back(
                DamageSource{DamageSource::Kind::Beam, child->get_instance_id(), std::move(shapes)});
        }
    }
}

void Perception::read_enemy_car(Node3D &car, WorldView &view) {
    view.enemy_cars.push_back(Thing{car.get_instance_id(), car.get_global_position()});
    if (Node *bumper = part(car, "Bumper")) {
        view.damage_sources.push_back(
            DamageSource{DamageSource::Kind::Bumper, bumper->get_instance_id(), solids_of(*bumper)});
    }
}

void Perception::read_drone(Node3D &drone, WorldView &view) {
    DroneView seen;
    seen.id = drone.get_instance_id();
    seen.position = drone.get_global_position();
    const auto *player = Object::cast_to<godot::AnimationPlayer>(part(drone, "AnimationPlayer"));
    seen.dropping = player != nullptr && player->is_playing();
    view.drones.push_back(seen);
}

void Perception::read_door(Node &door, WorldView &view) {
    const auto *player = Object::cast_to<godot::AnimationPlayer>(part(door, "AnimationPlayer"));
    view.door_open = player != nullptr && player->get_assigned_animation() == godot::String("open");
}

void Perception::read_hud(Node &hud, WorldView &view) {
    if (const auto *label = Object::cast_to<godot::Label>(part(hud, "DebugInfo"))) {
        view.hud_text = SceneWalk::utf8(label->get_text());
    }
}

Node *Perception::part(Node &owner, const char *name) {
    const auto known = parts.find(owner.get_instance_id());
    if (known != parts.end()) {
        return SceneWalk::node_of(known->second);
    }
    Node *found = owner.get_node_or_null(godot::NodePath(name));
    parts.emplace(owner.get_instance_id(), found != nullptr ? found->get_instance_id() : 0);
    return found;
}

} // namespace host
