// The car's per-step work allocates nothing, counted by the allocation functions the test support replaces.

#include "support/allocation_counter.h"
#include "vehicle/car_world.h"

#include <godot_cpp/classes/rigid_body3d.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>

namespace {

using namespace godot;
using allocations::CountingWindow;

std::atomic<long> frame_allocations{0};
std::atomic<long> car_allocations{0};

// The car model, with its own callbacks counted.
class CountedCar : public CarPhysics {
    GDCLASS(CountedCar, CarPhysics)

public:
    void _physics_process(double delta) override {
        CountingWindow window(car_allocations);
        CarPhysics::_physics_process(delta);
    }
    void _integrate_forces(PhysicsDirectBodyState3D *state) override {
        CountingWindow window(car_allocations);
        CarPhysics::_integrate_forces(state);
    }

protected:
    static void _bind_methods() {}
};

// The baseline: a body the layer drives through the same callbacks and contact reports, doing nothing in them.
class IdleBody : public RigidBody3D {
    GDCLASS(IdleBody, RigidBody3D)

public:
    void _physics_process(double) override {}
    void _integrate_forces(PhysicsDirectBodyState3D *) override {}

protected:
    static void _bind_methods() {}
};

enum class Driver { Car, IdleBody };

struct Measurement {
    long frames = 0;    // everything allocated during the window's physics frames
    long car_steps = 0; // inside the car's own callbacks
    bool on_ground = true;
};

// Drives (or, for the idle body, just simulates) through a window of steering changes after a warm-up.
Measurement measure(Driver driver) {
    CarWorld game;
    register_once<CountedCar>();
    register_once<IdleBody>();
    rig::add_static_box(game.world, "Ground", Vector3(2000.0f, 1.0f, 2000.0f), Vector3(0.0f, -0.5f, 0.0f));
    RigidBody3D *body = driver == Driver::Car ? static_cast<RigidBody3D *>(memnew(CountedCar)) : memnew(IdleBody);
    body->set_name("Car");
    rig::add_car_shapes(body);
    body->set_position(Vector3(0.0f, 0.02f, 0.0f));
    if (driver == Driver::IdleBody) {
        body->set_use_custom_integrator(true);
        body->set_contact_monitor(true);
        body->set_max_contacts_reported(128);
    }
    game.world->add_child(body);
    CountedCar *car = Object::cast_to<CountedCar>(body);
    if (car != nullptr) {
        car->set_oversteer_curve(rig::ramp_curve(0.1f, 0.6f));
        car->set_understeer_curve(rig::ramp_curve(0.0f, 0.3f));
    }
    const auto request = [car](float throttle, float steering) {
        if (car != nullptr) {
            car->set_throttle(throttle);
            car->set_steering(steering);
        }
    };

    const float steering_pattern[] = {0.7f, 0.0f, -0.7f, 0.0f};
    const auto drive = [&](int frames) {
        for (int frame = 0; frame < frames; frame++) {
            request(frame % 60 < 30 ? 40.0f : 15.0f, steering_pattern[(frame / 15) % 4]);
            game.runtime.physics_frame();
        }
    };
    game.runtime.iterate(30);
    drive(120);

    Measurement result;
    frame_allocations = 0;
    car_allocations = 0;
    {
        CountingWindow window(frame_allocations);
        drive(240);
    }
    result.frames = frame_allocations.load();
    result.car_steps = car_allocations.load();
    result.on_ground = car == nullptr || car->is_on_ground();
    return result;
}

TEST(CarAllocations, NoneInTheCarsPerStepWork) {
    {
        // The count sees what the engine library allocates, or a zero below would prove nothing.
        CarWorld game;
        frame_allocations = 0;
        CountingWindow window(frame_allocations);
        memdelete(memnew(Node3D));
        game.runtime.iterate();
        ASSERT_GT(frame_allocations.load(), 0);
    }
    const Measurement car = measure(Driver::Car);
    const Measurement idle = measure(Driver::IdleBody);
    std::cout << "allocations in 240 physics frames: scene with the car " << car.frames
              << ", scene with an idle rigid body " << idle.frames << ", inside the car's callbacks " << car.car_steps
              << std::endl;
    ASSERT_TRUE(car.on_ground) << "the window must exercise the ground model";
    EXPECT_EQ(car.car_steps, 0);
    EXPECT_LE(car.frames, idle.frames) << "the car adds no allocation of its own to the frame";
}

} // namespace
