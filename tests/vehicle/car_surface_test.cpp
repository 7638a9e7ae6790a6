#include "vehicle/car_world.h"

#include "support/log_matchers.h"

#include <godot_cpp/classes/physics_material.hpp>
#include <godot_cpp/variant/vector2.hpp>

#include <gtest/gtest.h>

using namespace godot;
using rig::Touching;
using rig::WatchedCar;

namespace {

constexpr float ICE = 0.05f;
constexpr float TARMAC = 1.0f;

// Ground whose surface has the friction given.
void add_surface(CarWorld &p_game, float p_friction) {
    Ref<PhysicsMaterial> surface;
    surface.instantiate();
    surface->set_friction(p_friction);
    rig::add_ground(p_game.world)->set_physics_material_override(surface);
}

struct Stop {
    int frames = 0;     // until the drive model's speed is 0
    float distance = 0; // covered by the body meanwhile, from where the throttle was let go
};

// On its wheels at 15 m/s, then off the throttle: the engine brake stops it.
Stop brake_on_wheels(float p_friction) {
    CarWorld game;
    add_surface(game, p_friction);
    WatchedCar *car = game.add_car(Vector3(0.0f, 0.02f, 0.0f));
    game.runtime.iterate(30);
    car->set_throttle(15.0f);
    EXPECT_TRUE(game.iterate_until([&] { return car->speed() == 15.0f; }, 120));
    const Vector3 start = car->get_global_position();
    car->set_throttle(0.0f);
    Stop stop;
    EXPECT_TRUE(game.iterate_until(
        [&] {
            stop.frames++;
            return car->speed() == 0.0f;
        },
        120));
    // The last step the model moved it in shows at the next flush.
    game.runtime.iterate(2);
    stop.distance = car->get_global_position().distance_to(start);
    EXPECT_TRUE(error_texts(game.runtime).empty());
    return stop;
}

TEST(CarOnSurfaces, OnItsWheelsItStopsOneStepLaterAndACoupleOfCentimetresFurtherOnIce) {
    // While a wheel touches, the model sets the car's velocity every step; the ground's friction only works on
    // that velocity within the step, through the small push that holds the car down. On tarmac that is enough,
    // at 1 m/s, for the model's rule for hitting a wall (half the speed lost along the front in a step) to stop
    // the car a step early; on ice the engine brake takes it down to 0 by itself.
    const Stop tarmac = brake_on_wheels(TARMAC);
    const Stop ice = brake_on_wheels(ICE);
    EXPECT_EQ(ice.frames, tarmac.frames + 1);
    EXPECT_NEAR(tarmac.distance, 15.0f * 15.0f / (2 * 30.0f), 0.3f) << "the engine brake's 30 m/s2";
    EXPECT_GT(ice.distance, tarmac.distance + 0.005f);
    EXPECT_LT(ice.distance, tarmac.distance + 0.1f);
}

// Sliding on its belly, no wheel on the ground: the simulation moves it, and friction stops it.
struct Slide {
    float speed_after_two_seconds = 0;
    float distance = 0;
};

Slide slide_on_body(float p_friction) {
    CarWorld game;
    add_surface(game, p_friction);
    WatchedCar *car = game.add_car(Vector3(0.0f, 0.02f, 0.0f), Touching::Body);
    game.runtime.iterate(30);
    EXPECT_FALSE(car->is_on_ground());
    const Vector3 start = car->get_global_position();
    car->set_linear_velocity(car->get_global_basis().get_column(2) * 10.0f);
    game.runtime.iterate(120);
    EXPECT_TRUE(error_texts(game.runtime).empty());
    // Along the ground: the model adds a step of gravity to what the node shows.
    const Vector3 velocity = car->get_linear_velocity();
    return Slide{Vector2(velocity.x, velocity.z).length(), car->get_global_position().distance_to(start)};
}

TEST(CarOnSurfaces, SlidingOnItsBodyItStopsOnTarmacAndSlidesOnOverIce) {
    const Slide tarmac = slide_on_body(TARMAC);
    const Slide ice = slide_on_body(ICE);
    // Friction slows it by friction times g: on tarmac it stops after v^2 / 2 mu g, on ice it has lost 1 m/s.
    EXPECT_LT(tarmac.speed_after_two_seconds, 0.05f);
    EXPECT_NEAR(tarmac.distance, 10.0f * 10.0f / (2 * TARMAC * 9.8f), 0.3f);
    EXPECT_NEAR(ice.speed_after_two_seconds, 10.0f - 2 * ICE * 9.8f, 0.1f);
    EXPECT_GT(ice.distance, 18.0f);
}

} // namespace
