#include "steering_controller.h"

#include <cmath>

namespace host {

using godot::Vector2;

namespace {

// Within this heading error no key is held: each frame of steering turns the car by about 0.7 degrees.
constexpr float DEADBAND = 0.035f;
// The car keeps turning for a moment after the key is let go, while its drift settles.
constexpr float TURN_SETTLE_SECONDS = 0.12f;
// Slower than this for this long, with the accelerator held, the car is stuck.
constexpr float STUCK_SPEED = 1.5f;
constexpr double STUCK_SECONDS = 0.8;
constexpr double RECOVERY_SECONDS = 1.4;
// Sideways look for room when getting loose.
constexpr float ROOM_PROBE = 4.0f;
// Speed kept over the wanted one before letting go of the accelerator, and under it before pressing again.
constexpr float SPEED_MARGIN = 0.3f;

Vector2 flat(const godot::Vector3 &v) {
    return Vector2(v.x, v.z);
}

} // namespace

Controls SteeringController::drive(const CarView &car, const Vector2 &target, float speed, double now,
                                   const ClearanceGrid &grid) {
    watch_progress(car, now, target, grid);
    Controls controls;
    if (now < recovering_until) {
        controls.accelerate = true;
        controls.left = recover_left;
        controls.right = !recover_left;
        return controls;
    }
    const Vector2 to_target = target - flat(car.position);
    const float error = std::atan2(to_target.dot(flat(car.left)), to_target.dot(flat(car.forward)));
    const float expected = error - car.yaw_rate * TURN_SETTLE_SECONDS;
    controls.left = expected > DEADBAND;
    controls.right = expected < -DEADBAND;
    controls.accelerate = car.forward_speed < speed - SPEED_MARGIN;
    return controls;
}

bool SteeringController::take_stuck() {
    const bool stuck = got_stuck;
    got_stuck = false;
    return stuck;
}

void SteeringController::watch_progress(const CarView &car, double now, const Vector2 &target,
                                        const ClearanceGrid &grid) {
    if (std::fabs(car.forward_speed) > STUCK_SPEED || now < recovering_until) {
        moving_since = now;
        return;
    }
    if (now - moving_since < STUCK_SECONDS) {
        return;
    }
    // Towards the side with more room; on a tie, the side the target is on.
    const Vector2 position = flat(car.position);
    const float room_left = grid.clearance_at(position + flat(car.left) * ROOM_PROBE);
    const float room_right = grid.clearance_at(position - flat(car.left) * ROOM_PROBE);
    const bool target_left = (target - position).dot(flat(car.left)) > 0.0f;
    recover_left = std::fabs(room_left - room_right) > 0.5f ? room_left > room_right : target_left;
    recovering_until = now + RECOVERY_SECONDS;
    moving_since = now;
    got_stuck = true;
}

} // namespace host
