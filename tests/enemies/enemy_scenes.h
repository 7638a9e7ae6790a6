#pragma once

// The enemy tests' world: the shared enemy scenes, a body that counts its hits, and a runtime with the
// game loaded and a world to put them in.

#include "enemies/enemy_scene_builders.h"

#include "support/log_matchers.h"
#include "support/register_once.h"

#include <gtest/gtest.h>

namespace enemies {

using namespace godot;

// For failure messages.
inline std::string text(const Vector3 &value) {
    return String(value).utf8().get_data();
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
