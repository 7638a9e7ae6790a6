#pragma once

#include "clearance_grid.h"
#include "controls.h"
#include "world_view.h"

#include <godot_cpp/variant/vector2.hpp>

#include <optional>
#include <vector>

namespace host {

// A burst to come or under way: a sphere round a point that hurts what it touches between two times.
struct Burst {
    godot::Vector2 center;
    double from = 0.0;
    double until = 0.0;
};

// Keeps the car out of bursts. It drives the next moment ahead under each choice of steering and accelerator,
// as the car would (it speeds up by about 20 m/s a second, slows by about 30 when let go, and turns at about
// 0.72 rad/s while it moves), and when the keys the car holds would take it into a burst, it gives the keys that
// keep it furthest from any, walls counted.
class BurstDodger {
public:
    // The keys that dodge, or nothing when the wanted ones stay clear.
    static std::optional<Controls> dodge(const CarView &car, const Controls &wanted, const std::vector<Burst> &bursts,
                                         double now, const ClearanceGrid &grid);

private:
    // The least room between the car and the bursts over the moment ahead, less for scraping a wall.
    static float margin(const CarView &car, const Controls &controls, const std::vector<Burst> &bursts, double now,
                        const ClearanceGrid &grid);
};

} // namespace host
