// The cost of one car physics step: the model's _integrate_forces and _physics_process on a car
// driving in a turn on the ground, both curves in use.

#include "instruction_counter.h"
#include "vehicle/car_rig.h"

#include "car_physics.h"
#include "extension_entry.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

using namespace godot;

namespace {

// Keeps the physics state the engine hands the car, so the step can be replayed on its own.
class StateKeepingCar : public CarPhysics {
    GDCLASS(StateKeepingCar, CarPhysics)

public:
    PhysicsDirectBodyState3D *state = nullptr;

    void _integrate_forces(PhysicsDirectBodyState3D *p_state) override {
        state = p_state;
        CarPhysics::_integrate_forces(p_state);
    }

protected:
    static void _bind_methods() {}
};

// A car turning at speed on wide flat ground.
StateKeepingCar *drive_in_a_turn(engine::Runtime &runtime) {
    rig::add_static_box(runtime.root(), "Ground", Vector3(2000.0f, 1.0f, 2000.0f), Vector3(0.0f, -0.5f, 0.0f));
    StateKeepingCar *car = memnew(StateKeepingCar);
    rig::add_car_shapes(car);
    car->set_oversteer_curve(rig::ramp_curve(0.1f, 0.6f));
    car->set_understeer_curve(rig::ramp_curve(0.0f, 0.3f));
    car->set_position(Vector3(0.0f, 0.02f, 0.0f));
    runtime.root()->add_child(car);
    runtime.iterate(30);
    car->set_throttle(30.0f);
    car->set_steering(0.7f);
    runtime.iterate(60);
    return car;
}

void BM_CarPhysicsStep(benchmark::State &bench) {
    engine::Runtime runtime;
    runtime.set_echo(false);
    runtime.load_extension(&rovanel_library_init);
    if (!ClassDB::class_exists(StateKeepingCar::get_class_static())) {
        ClassDB::register_class<StateKeepingCar>();
    }
    StateKeepingCar *car = drive_in_a_turn(runtime);
    if (!car->is_on_ground() || car->state == nullptr) {
        bench.SkipWithError("the car is not driving on the ground");
        return;
    }
    const double delta = 1.0 / 60.0;
    bench::InstructionCounter instructions;
    const uint64_t instructions_before = instructions.available() ? instructions.read_count() : 0;
    for (auto _ : bench) {
        // In the engine's order: the flush's _integrate_forces, then _physics_process.
        car->_integrate_forces(car->state);
        car->_physics_process(delta);
        benchmark::ClobberMemory();
    }
    if (instructions.available()) {
        const double per_step = double(instructions.read_count() - instructions_before) / double(bench.iterations());
        bench.counters["instructions"] = per_step;
    } else {
        bench.SetLabel("instructions not counted: perf_event_open failed (" + instructions.unavailable_reason() + ")");
    }
}

} // namespace

BENCHMARK(BM_CarPhysicsStep);
