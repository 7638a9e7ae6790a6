#pragma once

// A runtime with the game loaded and an empty 3D world to put cars and bodies in.

#include "vehicle/car_rig.h"

#include "extension_entry.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/variant/transform3d.hpp>

#include <gtest/gtest.h>

#include <utility>

class CarWorld {
public:
    engine::Runtime runtime;
    godot::Node3D *world = nullptr;

    explicit CarWorld(engine::RuntimeOptions options = {}) : runtime(std::move(options)) {
        runtime.set_echo(false);
        EXPECT_TRUE(runtime.load_extension(&rovanel_library_init));
        register_once<rig::WatchedCar>();
        world = memnew(godot::Node3D);
        world->set_name("World");
        runtime.root()->add_child(world);
    }

    // A car with its front along +Z, turned by `basis`, with the bottom of its lowest shape at `position`.
    rig::WatchedCar *add_car(const godot::Vector3 &position, rig::Touching touching = rig::Touching::Wheels,
                             const godot::Basis &basis = godot::Basis()) {
        rig::WatchedCar *car = memnew(rig::WatchedCar);
        car->set_name("Car");
        rig::add_car_shapes(car, touching);
        car->set_transform(godot::Transform3D(basis, position));
        world->add_child(car);
        return car;
    }

    // A car standing still on flat ground, its drive state at rest.
    rig::WatchedCar *add_car_at_rest_on_ground() {
        rig::add_ground(world);
        rig::WatchedCar *car = add_car(godot::Vector3(0.0f, 0.02f, 0.0f));
        runtime.iterate(30);
        EXPECT_TRUE(car->is_on_ground());
        EXPECT_EQ(car->get_local_velocity(), godot::Vector3());
        return car;
    }

    // Runs single frames until `done` holds; false when it never did within `max_frames`.
    template <class Condition> bool iterate_until(Condition done, int max_frames) {
        for (int frame = 0; frame < max_frames; frame++) {
            runtime.iterate();
            if (done()) {
                return true;
            }
        }
        return false;
    }
};
