#pragma once

// Enemy scenes put together in code: turrets with their awareness area and gun, beams, drones and
// plain bodies. Shared by the enemy tests and the benchmarks, so nothing here needs a test framework.

#include "flow/flow_scenes.h"

#include "beam.h"
#include "damage_area.h"
#include "drone.h"
#include "drone_target.h"
#include "turret.h"

#include <godot_cpp/classes/box_shape3d.hpp>
#include <godot_cpp/classes/capsule_mesh.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/mesh_instance3d.hpp>
#include <godot_cpp/classes/navigation_agent3d.hpp>
#include <godot_cpp/classes/static_body3d.hpp>

#include <initializer_list>

namespace enemies {

using namespace godot;

// An Array of class names as the editor stores them.
inline Array class_names(std::initializer_list<const char *> names) {
    Array array;
    for (const char *name : names) {
        array.push_back(StringName(name));
    }
    return array;
}

// A beam whose capsules lie along its Z axis; `local` gives each instance its own capsules.
inline Ref<PackedScene> beam_scene(bool local = true, float radius = 0.2f) {
    Beam *beam = memnew(Beam);
    beam->set_name("Beam");
    Ref<CapsuleMesh> mesh;
    mesh.instantiate();
    mesh->set_radius(radius);
    mesh->set_local_to_scene(local);
    MeshInstance3D *mesh_instance = flow::add_named<MeshInstance3D>(beam, "MeshInstance3D");
    mesh_instance->set_mesh(mesh);
    Ref<CapsuleShape3D> shape;
    shape.instantiate();
    shape->set_radius(radius);
    shape->set_local_to_scene(local);
    CollisionShape3D *collision = flow::add_named<CollisionShape3D>(beam, "CollisionShape3D");
    collision->set_shape(shape);
    const Basis along_z(Vector3(1.0f, 0.0f, 0.0f), float(Math_PI / 2.0));
    mesh_instance->set_basis(along_z);
    collision->set_basis(along_z);
    return pack_scene(beam);
}

// A turret attacking `attack`, seeing `range` around it, its gun one unit up, with a small body of its own.
inline Ref<PackedScene> turret_scene(const Array &attack, const Ref<PackedScene> &beam, float range = 30.0f) {
    Turret *turret = memnew(Turret);
    turret->set_name("Turret");
    turret->set_attack_classes(attack);
    turret->set_beam_scene(beam);
    rig::add_box_shape(turret, "Body", Vector3(1.0f, 1.0f, 1.0f), Vector3(0.0f, 0.5f, 0.0f));
    flow::add_area<Area3D>(turret, "AwarenessArea", Vector3(), range);
    flow::add_named<Node3D>(turret, "Gun")->set_position(Vector3(0.0f, 1.0f, 0.0f));
    return pack_scene(turret);
}

// A body of class T with a unit box at `position`.
template <class T> T *add_box_body(Node *parent, const char *name, const Vector3 &position) {
    T *body = flow::add_named<T>(parent, name);
    body->set_position(position);
    rig::add_box_shape(body, "Shape", Vector3(1.0f, 1.0f, 1.0f), Vector3());
    return body;
}

// An explosion that is only a node where the drone was.
inline Ref<PackedScene> boom_scene() {
    Node3D *boom = memnew(Node3D);
    boom->set_name("Boom");
    return pack_scene(boom);
}

// A drone whose "drop" takes `drop_length` seconds (none when 0), leaving `explosion` behind.
inline Ref<PackedScene> drone_scene(double drop_length = 0.3, const Ref<PackedScene> &explosion = boom_scene()) {
    Drone *drone = memnew(Drone);
    drone->set_name("Drone");
    flow::add_named<NavigationAgent3D>(drone, "NavigationAgent3D");
    flow::add_animation_player(drone, drop_length > 0.0 ? "drop" : "idle", drop_length > 0.0 ? drop_length : 1.0);
    drone->set_explosion_scene(explosion);
    return pack_scene(drone);
}

} // namespace enemies
