#include "vehicle/car_world.h"

#include "support/log_matchers.h"

#include <godot_cpp/classes/csg_box3d.hpp>

#include <gtest/gtest.h>

using namespace godot;

namespace {

// A wall across the car's way at z = 20, 1 m thick and 3 m high, with a 3 m wide, 2.5 m high doorway cut out of it
// round x = 0 by a subtracted box.
CSGBox3D *add_wall_with_doorway(Node *p_parent) {
    CSGBox3D *wall = memnew(CSGBox3D);
    wall->set_name("Wall");
    wall->set_size(Vector3(20, 3, 1));
    wall->set_position(Vector3(0, 1.5f, 20));
    wall->set_use_collision(true);
    CSGBox3D *doorway = memnew(CSGBox3D);
    doorway->set_name("Doorway");
    doorway->set_operation(CSGShape3D::OPERATION_SUBTRACTION);
    doorway->set_size(Vector3(3, 2.5f, 2));
    doorway->set_position(Vector3(0, -0.25f, 0));
    wall->add_child(doorway);
    p_parent->add_child(wall);
    return wall;
}

// Where the car is after three and after four seconds at full throttle, set down at x facing the wall.
struct Drive {
    float z_at_3s = 0;
    float z_at_4s = 0;
};

Drive drive_at_the_wall(float p_x) {
    CarWorld game;
    rig::add_ground(game.world);
    add_wall_with_doorway(game.world);
    rig::WatchedCar *car = game.add_car(Vector3(p_x, 0.02f, 0));
    game.runtime.iterate(30);
    car->set_throttle(20);
    Drive drive;
    game.runtime.iterate(180);
    drive.z_at_3s = car->get_global_position().z;
    game.runtime.iterate(60);
    drive.z_at_4s = car->get_global_position().z;
    EXPECT_TRUE(error_texts(game.runtime).empty());
    return drive;
}

} // namespace

TEST(CarAndCSGDoorway, TheCarPassesThroughTheDoorwayOnly) {
    const Drive through = drive_at_the_wall(0);
    EXPECT_GT(through.z_at_3s, 25.0f) << "through the doorway";
    EXPECT_NEAR(through.z_at_4s - through.z_at_3s, 20.0f, 0.5f) << "and on at full speed";

    // The car's front is 1.5 m ahead of its origin; the wall's face is at z = 19.5.
    const Drive beside = drive_at_the_wall(6);
    EXPECT_NEAR(beside.z_at_3s, 18.0f, 0.05f) << "stopped with its front against the wall";
    EXPECT_NEAR(beside.z_at_4s, beside.z_at_3s, 0.01f) << "and held there";
}
