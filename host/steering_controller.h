#pragma once

#include "clearance_grid.h"
#include "controls.h"
#include "path_follower.h"
#include "world_view.h"

#include <godot_cpp/variant/vector2.hpp>

#include <vector>

namespace host {

// Turns guidance into the keys. It steers for the guidance's target, but first looks along the arc each steering
// choice would drive in the next moment and takes one that scrapes nothing, slowing down when none is clear; the car
// turns at about the same rate at any speed, so a slower car turns tighter. It holds the speed, and gets loose when
// the car is stuck: the car has no reverse and turns only while it moves, so it pushes forward while steering to the
// side with more room.
class SteeringController {
public:
    // Other cars count as obstacles, by their flat positions.
    Controls drive(const CarView &car, const Guidance &guidance, const std::vector<godot::Vector2> &cars, double now,
                   const ClearanceGrid &grid);
    // Whether the car got stuck since the last call; the route is worth planning again then.
    bool take_stuck();

private:
    double moving_since = 0.0;
    double recovering_until = -1.0;
    bool recover_left = false;
    bool recover_slide = false;
    // The ways tried in a row to get loose from where the car was last stuck.
    int tries = 0;
    godot::Vector2 stuck_at;
    bool got_stuck = false;
    // The keys of the last frame.
    Controls last;

    void watch_progress(const CarView &car, double now, const Guidance &guidance, const ClearanceGrid &grid);
};

} // namespace host
