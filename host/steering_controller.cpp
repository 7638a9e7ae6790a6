#include "steering_controller.h"

#include "flat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host {

using godot::Vector2;

namespace {

// Within this heading error no key is held: each frame of steering turns the car by about 0.7 degrees. A key held
// stays held down to the smaller error, so that keys are not pressed and let go every frame.
constexpr float DEADBAND = 0.035f;
constexpr float HOLD_BAND = 0.012f;
// The car keeps turning for a moment after the key is let go, while its drift settles.
constexpr float TURN_SETTLE_SECONDS = 0.12f;
// Slower than this for this long the car is stuck, unless it was asked to go slower (to wait for a gate).
constexpr float STUCK_SPEED = 1.5f;
constexpr double STUCK_SECONDS = 0.8;
constexpr double RECOVERY_SECONDS = 1.4;
// Getting loose, the car pushes no faster than this, so that a way out that leads into another wall meets it softly
// and a car pressed against a wall does not ride up it.
constexpr float RECOVERY_SPEED = 3.0f;
constexpr double SLIDE_SECONDS = 0.5;
// Stuck again within this distance of the last place, the car is stuck in the same place.
constexpr float LOOSE_DISTANCE = 3.0f;
// Sideways look for room when getting loose.
constexpr float ROOM_PROBE = 4.0f;
// The accelerator goes down this far under the wanted speed and comes up this far over it.
constexpr float PRESS_UNDER = 0.8f;
constexpr float RELEASE_OVER = 0.2f;
// The arcs: the turning rate with a key held, how far ahead in time and in what steps.
constexpr float STEER_RATE = 0.72f;
constexpr float STEER_RATE_PER_SPEED = 0.006f;
constexpr float ARC_STEP = 0.1f;
constexpr float SHORTEST_HORIZON = 0.8f;
constexpr float LONGEST_HORIZON = 1.8f;
constexpr float HORIZON_PER_SPEED = 1.0f / 15.0f;
// The car's centre and nose must keep this far from walls, and other cars' centres this far from them.
constexpr float BODY_CLEARANCE = 1.0f;
constexpr float NOSE_OFFSET = 1.6f;
constexpr float CAR_CLEARANCE = 3.4f;
// With no clear arc, the speed at which the car can turn away in the room it has.
constexpr float CRAWL_SPEED = 5.0f;

bool scrapes(const Vector2 &center, const Vector2 &nose, const std::vector<Vector2> &cars, const ClearanceGrid &grid) {
    if (grid.sampled_clearance(center) < BODY_CLEARANCE || grid.sampled_clearance(nose) < BODY_CLEARANCE) {
        return true;
    }
    return std::any_of(cars.begin(), cars.end(),
                       [&](const Vector2 &car) { return car.distance_to(nose) < CAR_CLEARANCE; });
}

// Seconds until the car, holding the steering (-1 right, 0 none, 1 left) at its speed, scrapes something; the
// horizon when it scrapes nothing that soon.
float time_to_contact(const CarView &car, int steer, float horizon, const std::vector<Vector2> &cars,
                      const ClearanceGrid &grid) {
    const float speed = std::max(std::fabs(car.forward_speed), 3.0f);
    const float rate = float(steer) * (STEER_RATE + STEER_RATE_PER_SPEED * speed);
    Vector2 position = flat(car.position);
    float heading = std::atan2(car.forward.x, car.forward.z);
    for (float t = ARC_STEP; t <= horizon; t += ARC_STEP) {
        heading += rate * ARC_STEP;
        const Vector2 forward(std::sin(heading), std::cos(heading));
        position += forward * speed * ARC_STEP;
        if (scrapes(position, position + forward * NOSE_OFFSET, cars, grid)) {
            return t;
        }
    }
    return horizon;
}

} // namespace

Controls SteeringController::drive(const CarView &car, const Guidance &guidance, const std::vector<Vector2> &cars,
                                   double now, const ClearanceGrid &grid) {
    watch_progress(car, now, guidance, grid);
    Controls controls;
    if (now < recovering_until) {
        // A slide first, on the handbrake, when pushing has not got the car loose: it swings the tail round.
        controls.brake = recover_slide && now < recovering_until - RECOVERY_SECONDS + SLIDE_SECONDS;
        controls.accelerate = !controls.brake && car.forward_speed < RECOVERY_SPEED;
        controls.left = recover_left;
        controls.right = !recover_left;
        last = controls;
        return controls;
    }
    const Vector2 to_target = guidance.target - flat(car.position);
    const float error = std::atan2(to_target.dot(flat(car.left)), to_target.dot(flat(car.forward)));
    const float expected = error - car.yaw_rate * TURN_SETTLE_SECONDS;
    const int held = last.left ? 1 : (last.right ? -1 : 0);
    const float band_left = held > 0 ? HOLD_BAND : DEADBAND;
    const float band_right = held < 0 ? HOLD_BAND : DEADBAND;
    const int wanted = expected > band_left ? 1 : (expected < -band_right ? -1 : 0);
    // The wanted steering first, then the nearest to it.
    const int toward = error >= 0.0f ? 1 : -1;
    const std::array<int, 3> choices =
        wanted == 0 ? std::array<int, 3>{0, toward, -toward} : std::array<int, 3>{wanted, 0, -wanted};
    // Up to the route's end only: the goal itself may lie against a wall.
    const float speed_now = std::max(std::fabs(car.forward_speed), 1.0f);
    const float horizon =
        std::min(std::clamp(speed_now * HORIZON_PER_SPEED + SHORTEST_HORIZON, SHORTEST_HORIZON, LONGEST_HORIZON),
                 guidance.remaining / speed_now);
    int steer = wanted;
    float longest = -1.0f;
    for (const int choice : choices) {
        const float contact = time_to_contact(car, choice, horizon, cars, grid);
        if (contact > longest + 1e-3f) {
            longest = contact;
            steer = choice;
        }
        if (contact >= horizon) {
            break;
        }
    }
    float speed = guidance.speed;
    if (longest < horizon) {
        speed = std::min(speed, CRAWL_SPEED);
    }
    controls.left = steer > 0;
    controls.right = steer < 0;
    controls.accelerate = car.forward_speed < speed - (last.accelerate ? -RELEASE_OVER : PRESS_UNDER);
    last = controls;
    return controls;
}

bool SteeringController::take_stuck() {
    const bool stuck = got_stuck;
    got_stuck = false;
    return stuck;
}

void SteeringController::watch_progress(const CarView &car, double now, const Guidance &guidance,
                                        const ClearanceGrid &grid) {
    const Vector2 &target = guidance.target;
    // A car asked to wait (for a gate) is not stuck.
    if (std::fabs(car.forward_speed) > STUCK_SPEED || now < recovering_until || guidance.speed < STUCK_SPEED) {
        moving_since = now;
        return;
    }
    if (now - moving_since < STUCK_SECONDS) {
        return;
    }
    // Towards the side with more room; on a tie, the side the target is on. Each time the car is stuck again where
    // it was, it tries the next way: the other side, then a slide to each side.
    const Vector2 position = flat(car.position);
    tries = position.distance_to(stuck_at) < LOOSE_DISTANCE ? tries + 1 : 0;
    stuck_at = position;
    const float room_left = grid.clearance_at(position + flat(car.left) * ROOM_PROBE);
    const float room_right = grid.clearance_at(position - flat(car.left) * ROOM_PROBE);
    const bool target_left = (target - position).dot(flat(car.left)) > 0.0f;
    const bool roomier_left = std::fabs(room_left - room_right) > 0.5f ? room_left > room_right : target_left;
    recover_left = tries % 2 == 0 ? roomier_left : !roomier_left;
    recover_slide = tries % 4 >= 2;
    recovering_until = now + RECOVERY_SECONDS;
    moving_since = now;
    got_stuck = true;
}

} // namespace host
