#pragma once

#include "clearance_grid.h"
#include "controls.h"
#include "world_view.h"

#include <godot_cpp/variant/vector2.hpp>

namespace host {

// Turns a point to head for and a speed into the keys: steer towards the point, hold the speed, and get loose when
// the car is stuck against something. The car has no reverse and turns only while it moves, so it gets loose by
// pushing forward while steering to the side with more room.
class SteeringController {
public:
    Controls drive(const CarView &car, const godot::Vector2 &target, float speed, double now,
                   const ClearanceGrid &grid);
    // Whether the car got stuck since the last call; the route is worth planning again then.
    bool take_stuck();

private:
    double moving_since = 0.0;
    double recovering_until = -1.0;
    bool recover_left = false;
    bool got_stuck = false;

    void watch_progress(const CarView &car, double now, const godot::Vector2 &target, const ClearanceGrid &grid);
};

} // namespace host
