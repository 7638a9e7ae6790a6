#pragma once

// Scenes for the enemy tests: turrets with their awareness area and gun, beams, damage areas,
// enemy hit boxes, and a runtime with the game loaded and a world to put them in.

#include "flow/flow_scenes.h"

#include "beam.h"
#include "damage_area.h"
#include "drone_target.h"
#include "turret.h"
#include "support/log_matchers.h"
#include "support/register_once.h"

#include <godot_cpp/classes/box_shape3d.hpp>
#include <godot_cpp/classes/capsule_mesh.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/mesh_instance3d.hpp>
#include <godot_cpp/classes/static_body3d.hpp>

#include <gtest/gtest.h>

#include <initializer_list>

namespace enemies {

using namespace godot;

// For failure messages.
inline std::string text(const Vector3 &value) {
    return String(value).utf8().get_data();
}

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

// A static body that counts the hits it takes.
class DamageableBody : public StaticBody3D {
    GDCLASS(DamageableBody, StaticBody3D)

public:
    int hits = 0;
    void damage() { hits++; }

protected:
    static void _bind_methods() { ClassDB::bind_method(D_METHOD("damage"), &DamageableBody::damage); }
};

// A runtime with the game loaded and an empty world.
class EnemyWorld : public ::testing::Test {
protected:
    engine::Runtime runtime;
    Node3D *world = nullptr;

    explicit EnemyWorld(int ticks_per_second = 60) : runtime(options(ticks_per_second)) {}

    void SetUp() override {
        runtime.set_echo(false);
        ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
        register_once<DamageableBody>();
        world = flow::add_named<Node3D>(runtime.root(), "World");
    }

    template <class T> T *instance(const Ref<PackedScene> &scene, const Vector3 &position = Vector3()) {
        T *node = Object::cast_to<T>(scene->instantiate());
        EXPECT_NE(node, nullptr);
        world->add_child(node);
        node->set_global_position(position);
        return node;
    }

    std::vector<std::string> printed() { return log_texts(runtime, engine::LogLine::Kind::Print); }

private:
    static engine::RuntimeOptions options(int ticks_per_second) {
        engine::RuntimeOptions result;
        result.physics_ticks_per_second = ticks_per_second;
        // Every generator draws the same numbers each run.
        result.seed = 1;
        return result;
    }
};

} // namespace enemies
