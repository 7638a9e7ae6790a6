#include "vehicle/car_world.h"

#include "support/log_matchers.h"
#include "support/test_data_project.h"

#include <godot_cpp/classes/grid_map.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>

#include <gtest/gtest.h>

using namespace godot;
using rig::WatchedCar;

namespace {

// The lane as the editor stores it: 4 by 33 floor cells of 4 x 1 x 4, their tops at y = 0, from x = -8 to 8 and
// z = -8 to 124, in octants of 2 x 2 x 2 cells.
GridMap *add_lane(CarWorld &p_game) {
    const Ref<PackedScene> lane = ResourceLoader::get_singleton()->load("res://lane.tscn");
    EXPECT_TRUE(lane.is_valid());
    if (lane.is_null()) {
        return nullptr;
    }
    GridMap *grid_map = Object::cast_to<GridMap>(lane->instantiate());
    p_game.world->add_child(grid_map);
    return grid_map;
}

RigidBody3D *add_crate(CarWorld &p_game, const Vector3 &p_position) {
    RigidBody3D *crate = memnew(RigidBody3D);
    crate->set_name("Crate");
    rig::add_box_shape(crate, "Shape", Vector3(1, 1, 1), Vector3());
    crate->set_position(p_position);
    p_game.world->add_child(crate);
    return crate;
}

} // namespace

TEST(CarOnGridMap, TheLaneCarriesACarAcrossItsCellsAndOctantsAndACrateBesideIt) {
    CarWorld game(test_data_project("gridmap"));
    ASSERT_TRUE(game.runtime.load_project());
    ASSERT_NE(add_lane(game), nullptr);
    RigidBody3D *crate = add_crate(game, Vector3(-5, 1, 20));
    // Within one cell, from x = 0 to 4 and z = 0 to 4, the car comes to rest on its wheels.
    WatchedCar *car = game.add_car(Vector3(2, 0.02f, 2));
    game.runtime.iterate(30);
    ASSERT_TRUE(car->is_on_ground());
    EXPECT_EQ(car->get_local_velocity(), Vector3());

    // Along the lane, over a seam between cells every 4 m and into a new octant every 8 m. The floor holds the
    // car up all the way. At a seam a wheel touches two cells' shapes, and the car counts itself in the air from
    // the first of them it leaves (its rule: a body goes at its first shape exit) until a wheel meets a new shape;
    // meanwhile it rolls on.
    car->set_throttle(20);
    real_t landed_beyond = 0;
    for (int frame = 0; frame < 150; frame++) {
        game.runtime.iterate();
        ASSERT_NEAR(car->get_global_position().y, 0, 0.05) << "frame " << frame;
        if (car->is_on_ground()) {
            landed_beyond = car->get_global_position().z;
        }
    }
    EXPECT_GT(landed_beyond, 16) << "on the ground again in the third octant";
    EXPECT_NEAR(car->get_global_position().x, 2, 0.05);
    EXPECT_NEAR(crate->get_global_position().y, 0.5, 0.02);
    EXPECT_LT(crate->get_linear_velocity().length(), 0.01);
    EXPECT_TRUE(error_texts(game.runtime).empty());
}
