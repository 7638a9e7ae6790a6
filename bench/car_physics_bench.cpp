// The cost of one car physics step: the model's _integrate_forces and _physics_process on a car
// driving in a turn on the ground, both curves in use. Against it, the same formulas written flat on plain
// structs, started from where the car is: what the step's arithmetic alone costs.

#include "instruction_counter.h"
#include "vehicle/car_rig.h"

#include "car_physics.h"
#include "extension_entry.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <benchmark/benchmark.h>

#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/basis.hpp>

#include <cstdint>
#include <string>

using namespace godot;

namespace {

// Keeps the physics state the engine hands the car, so the step can be replayed on its own.
class StateKeepingCar : public CarPhysics {
    GDCLASS(StateKeepingCar, CarPhysics)

public:
    // Borrowed from the engine and null until the first _integrate_forces call; car_in_a_turn()
    // checks it before a benchmark uses it.
    PhysicsDirectBodyState3D *state = nullptr;

    void _integrate_forces(PhysicsDirectBodyState3D *p_state) override {
        state = p_state;
        CarPhysics::_integrate_forces(p_state);
    }

protected:
    static void _bind_methods() {}
};

// The model's formulas without the engine: its state and tuning in one struct, the physics state in another, and
// each curve as its one Bézier segment.
namespace flat {

// Covers the stretch between a curve's points 0 and 1, so the curve needs at least two points.
// Further points are not read.
struct Segment {
    float first_x = 0.0f;
    float last_x = 0.0f;
    double width = 0.0;
    double start = 0.0;
    double control_1 = 0.0;
    double control_2 = 0.0;
    double end = 0.0;

    explicit Segment(const Ref<Curve> &p_curve)
        : first_x(p_curve->get_point_position(0).x), last_x(p_curve->get_point_position(1).x), width(last_x - first_x),
          start(p_curve->get_point_position(0).y), end(p_curve->get_point_position(1).y) {
        // The control points lie a third of the width in from each end, along that end's tangent:
        // a width of 3 and a slope of 0.5 put control_1 0.5 above start.
        control_1 = start + width / 3 * p_curve->get_point_right_tangent(0);
        control_2 = end - width / 3 * p_curve->get_point_left_tangent(1);
    }

    // Turns a speed into a place on the curve, so speed 15 with scale 30 reads it at 0.5. A scale
    // of 0 reads it at 0 instead of dividing by zero.
    float sample(float p_speed, float p_x_scale) const {
        const double offset = p_x_scale != 0.0f ? p_speed / p_x_scale : 0.0f;
        // Written as a negation so that a NaN offset also ends here. Together with the next test
        // it keeps a segment of zero width away from the division below.
        if (!(offset < last_x)) {
            return float(end);
        }
        if (offset <= first_x) {
            return float(start);
        }
        // With the control points at even thirds, x grows linearly with the Bézier parameter, so
        // the share of the width can be used as the parameter directly.
        return float(Math::bezier_interpolate(start, control_1, control_2, end, (offset - first_x) / width));
    }
};

// Filled once from the engine's state. The step writes both velocities back, while the basis stays
// as it was because nothing here integrates the rotation.
struct Body {
    Basis basis;
    Vector3 linear_velocity;
    Vector3 angular_velocity;
    double step = 0.0;
};

struct Car {
    Segment oversteer_curve;
    Segment understeer_curve;
    // Starts at zero rather than at the car's value, so the first step takes the whole velocity
    // for a change. When the car moves along its front at positive speed the signs agree, and the
    // stop test does not fire.
    Vector3 last_state_velocity;
    Vector3 local_velocity;
    float throttle = 0.0f;
    float steering = 0.0f;
    bool handbrake = false;
    // Left at true, which fits a car that car_in_a_turn() has found on the ground.
    bool on_ground = true;
    float oversteer_curve_x_scale = 0.0f;
    float understeer_curve_x_scale = 0.0f;
    float acceleration = 0.0f;
    float engine_brake_force = 0.0f;
    float handbrake_force = 0.0f;
    float handbrake_oversteer = 0.0f;
    float traction_recovery_speed = 0.0f;
    float max_slide_speed = 0.0f;
    float slide_speed_acceleration = 0.0f;
    float oversteer_speed_penalty = 0.0f;
    float oversteer_brake_penalty = 0.0f;
    float oversteer_steering_speed = 0.0f;
    // The constructor does not set this one, so the value here is what target_speed() uses.
    float understeer_speed_penalty = 3.0f;
    float slide_resistance = 0.0f;
    float steering_inward_speed = 0.0f;
    float oversteer = 0.0f;
    float understeer = 0.0f;

    // Takes a snapshot through the getters; stepping this struct afterwards leaves the CarPhysics
    // object untouched.
    explicit Car(const CarPhysics &p_car)
        : oversteer_curve(p_car.get_oversteer_curve()), understeer_curve(p_car.get_understeer_curve()),
          local_velocity(p_car.get_local_velocity()), throttle(p_car.get_throttle()), steering(p_car.get_steering()),
          handbrake(p_car.get_handbrake()), oversteer_curve_x_scale(p_car.get_oversteer_curve_x_scale()),
          understeer_curve_x_scale(p_car.get_understeer_curve_x_scale()), acceleration(p_car.get_acceleration()),
          engine_brake_force(p_car.get_engine_brake_force()), handbrake_force(p_car.get_handbrake_force()),
          handbrake_oversteer(p_car.get_handbrake_oversteer()),
          traction_recovery_speed(p_car.get_traction_recovery_speed()), max_slide_speed(p_car.get_max_slide_speed()),
          slide_speed_acceleration(p_car.get_slide_speed_acceleration()),
          oversteer_speed_penalty(p_car.get_oversteer_speed_penalty()),
          oversteer_brake_penalty(p_car.get_oversteer_brake_penalty()),
          oversteer_steering_speed(p_car.get_oversteer_steering_speed()),
          slide_resistance(p_car.get_slide_resistance()), steering_inward_speed(p_car.get_steering_inward_speed()),
          oversteer(p_car.get_oversteer()), understeer(p_car.get_understeer()) {}

    // Sliding costs speed only under forward throttle: throttle 30, oversteer -0.5 with a penalty
    // of 4 and understeer 0.2 with a penalty of 3 give 30 - (2 + 0.6) = 27.4. Zero or reverse
    // throttle is returned as it is.
    float target_speed() const {
        if (handbrake) {
            return 0.0f;
        }
        if (throttle > 0.0f) {
            return throttle - (Math::abs(oversteer) * oversteer_speed_penalty + understeer * understeer_speed_penalty);
        }
        return throttle;
    }

    // Acceleration applies when the target is at least as far from zero as the present speed,
    // engine braking otherwise. The absolute value keeps the rate from turning negative, which
    // would make move_toward move away from its target.
    float speed_change_rate(float p_target) const {
        if (handbrake) {
            return Math::abs(handbrake_force);
        }
        if (Math::abs(p_target) >= Math::abs(local_velocity.z)) {
            return Math::abs((1.0f - Math::abs(oversteer)) * acceleration);
        }
        return Math::abs((1.0f - Math::abs(oversteer * oversteer_brake_penalty)) * engine_brake_force);
    }
};

void integrate_forces(Car &car, Body &body) {
    if (car.on_ground) {
        // A reference, so each change to speed below lands in local_velocity.z and is what the
        // final transform uses.
        float &speed = car.local_velocity.z;
        const float along_front = body.basis.get_column(2).dot(body.linear_velocity - car.last_state_velocity);
        // A velocity change against the direction of travel, of at least half the speed, stops the
        // car: at speed 20 a change of -12 does, one of -8 does not.
        if (Math::abs(along_front) >= 0.5f * Math::abs(speed) && Math::sign(along_front) != Math::sign(speed)) {
            speed = 0.0f;
        }
        const float target = car.target_speed();
        speed = Math::move_toward(speed, target, float(car.speed_change_rate(target) * body.step));
        float slide_target = 0.0f;
        // The exact comparison works because move_toward returns the target itself once it is
        // within reach.
        if (speed == 0.0f) {
            body.angular_velocity = Vector3();
        } else {
            // In reverse the steering turns the car the other way; the oversteer part added next
            // is not flipped.
            const float driver_yaw = speed < 0.0f ? -car.steering : car.steering;
            const float yaw_rate = driver_yaw + car.oversteer * car.oversteer_steering_speed;
            body.angular_velocity = body.basis.get_column(1) * yaw_rate * (1.0f - car.understeer);
            slide_target = car.steering * car.steering_inward_speed;
        }
        car.local_velocity.x = Math::move_toward(car.local_velocity.x, slide_target,
                                                 float((1.0f - car.oversteer) * car.slide_resistance * body.step));
        // Positive oversteer at forward speed pushes towards negative x: from x = 1, with speed
        // 20, oversteer 0.5 and a factor of 0.05, the result is 0.5. The push is added on each
        // call, so the clamp is what bounds it.
        const float drifted =
            car.local_velocity.x - car.local_velocity.z * car.oversteer * car.slide_speed_acceleration;
        car.local_velocity.x = CLAMP(drifted, -car.max_slide_speed, car.max_slide_speed);
    }
    // Must come before the next line overwrites the velocity, since the next call measures its
    // change from this value.
    car.last_state_velocity = body.linear_velocity;
    // The small downward part is added after the rotation, so it points down in world space
    // however the car is tilted.
    body.linear_velocity = body.basis.xform(car.local_velocity) + Vector3(0.0f, -0.05f, 0.0f);
}

// Runs after integrate_forces() and uses the speed it left; the oversteer and understeer set here
// act in the next step.
void physics_process(Car &car, double delta) {
    float target = 0.0f;
    if (car.steering != 0.0f) {
        const float handbrake_part = car.handbrake ? car.handbrake_oversteer : 0.0f;
        // The curve and the handbrake give the size and the steering gives the side: a sample of
        // 0.4 with steering -0.7 and no handbrake gives -0.4.
        target = (car.oversteer_curve.sample(car.local_velocity.z, car.oversteer_curve_x_scale) + handbrake_part) *
                 Math::sign(car.steering);
    }
    // Growth on the same side is taken at once, so 0.2 jumps to 0.4, while a fall or a change of
    // side eases over at the recovery speed. From exactly 0 the signs differ, so the first rise is
    // eased too.
    if (target != 0.0f && Math::abs(target) >= Math::abs(car.oversteer) &&
        Math::sign(car.oversteer) == Math::sign(target)) {
        car.oversteer = target;
    } else {
        car.oversteer = Math::move_toward(car.oversteer, target, float(car.traction_recovery_speed * delta));
    }
    target = 0.0f;
    if (car.steering != 0.0f) {
        target = car.understeer_curve.sample(car.local_velocity.z, car.understeer_curve_x_scale);
    }
    // Understeer has no side, so a rise is immediate even from 0 and only the fall is eased.
    if (target >= car.understeer) {
        car.understeer = target;
    } else {
        car.understeer = Math::move_toward(car.understeer, target, float(car.traction_recovery_speed * delta));
    }
}

} // namespace flat

// A car turning at speed on wide flat ground.
StateKeepingCar *drive_in_a_turn(engine::Runtime &runtime) {
    // A box one unit high centred at -0.5 has its top at height 0, and the car starts 0.02 above
    // that.
    rig::add_static_box(runtime.root(), "Ground", Vector3(2000.0f, 1.0f, 2000.0f), Vector3(0.0f, -0.5f, 0.0f));
    StateKeepingCar *car = memnew(StateKeepingCar);
    rig::add_car_shapes(car);
    car->set_oversteer_curve(rig::ramp_curve(0.1f, 0.6f));
    car->set_understeer_curve(rig::ramp_curve(0.0f, 0.3f));
    car->set_position(Vector3(0.0f, 0.02f, 0.0f));
    // The tree owns the car from here on, so the returned pointer is good only while the runtime
    // lives.
    runtime.root()->add_child(car);
    // Frames without input let the car settle before it drives. The later 60 bring it up to speed,
    // and running frames is also what fills in its state pointer.
    runtime.iterate(30);
    car->set_throttle(30.0f);
    car->set_steering(0.7f);
    runtime.iterate(60);
    return car;
}

// Reports the instructions per iteration since p_before, where the counter works.
void report_instructions(benchmark::State &bench, bench::InstructionCounter &instructions, uint64_t p_before) {
    if (instructions.available()) {
        // The count spans the whole loop, so 1,000,000 instructions over 1000 iterations are
        // reported as 1000, with the loop's own small share included.
        bench.counters["instructions"] = double(instructions.read_count() - p_before) / double(bench.iterations());
    } else {
        bench.SetLabel("instructions not counted: perf_event_open failed (" + instructions.unavailable_reason() + ")");
    }
}

// The car of drive_in_a_turn in a fresh runtime, or null after skipping the benchmark.
StateKeepingCar *car_in_a_turn(benchmark::State &bench, engine::Runtime &runtime) {
    runtime.set_echo(false);
    runtime.load_extension(&rovanel_library_init);
    // The library may call a benchmark function several times and both benchmarks come through
    // here, so the class can already be registered from an earlier call.
    if (!ClassDB::class_exists(StateKeepingCar::get_class_static())) {
        ClassDB::register_class<StateKeepingCar>();
    }
    StateKeepingCar *car = drive_in_a_turn(runtime);
    // In the air the step would skip most of its arithmetic, and without a state there is nothing
    // to replay.
    if (!car->is_on_ground() || car->state == nullptr) {
        bench.SkipWithError("the car is not driving on the ground");
        return nullptr;
    }
    return car;
}

const double STEP = 1.0 / 60.0;

// Apart, so that callgrind can count each (scripts/callgrind_car_step.sh).
__attribute__((noinline)) void measured_car_step(StateKeepingCar &car) {
    // In the engine's order: the flush's _integrate_forces, then _physics_process.
    car._integrate_forces(car.state);
    // This half gets its time step as an argument, while _integrate_forces receives the state
    // object.
    car._physics_process(STEP);
}

__attribute__((noinline)) void measured_flat_step(flat::Car &car, flat::Body &body) {
    flat::integrate_forces(car, body);
    flat::physics_process(car, STEP);
}

// The runtime does not advance inside the loop: the same car and state are stepped again and
// again, so the engine's own frame work stays out of the figure.
void BM_CarPhysicsStep(benchmark::State &bench) {
    engine::Runtime runtime;
    StateKeepingCar *car = car_in_a_turn(bench, runtime);
    if (car == nullptr) {
        return;
    }
    bench::InstructionCounter instructions;
    // The 0 is a filler that is not used, because report_instructions() checks for the counter
    // again.
    const uint64_t instructions_before = instructions.available() ? instructions.read_count() : 0;
    for (auto _ : bench) {
        measured_car_step(*car);
        // Makes the compiler assume that memory is read here, so it cannot drop the step's writes
        // as unused.
        benchmark::ClobberMemory();
    }
    report_instructions(bench, instructions, instructions_before);
}

void BM_CarPhysicsStepFlat(benchmark::State &bench) {
    engine::Runtime runtime;
    StateKeepingCar *car = car_in_a_turn(bench, runtime);
    if (car == nullptr) {
        return;
    }
    // Both copies are taken after the same drive as in BM_CarPhysicsStep, so the two benchmarks
    // begin from the same situation. From then on the loop touches only these two structs.
    flat::Car flat_car(*car);
    flat::Body body{car->state->get_transform().basis, car->state->get_linear_velocity(),
                    car->state->get_angular_velocity(), car->state->get_step()};
    bench::InstructionCounter instructions;
    const uint64_t instructions_before = instructions.available() ? instructions.read_count() : 0;
    for (auto _ : bench) {
        measured_flat_step(flat_car, body);
        benchmark::ClobberMemory();
    }
    report_instructions(bench, instructions, instructions_before);
}

} // namespace

// Compare the two results with each other: the difference is what the step costs beyond its plain
// arithmetic.
BENCHMARK(BM_CarPhysicsStep);
BENCHMARK(BM_CarPhysicsStepFlat);
