#pragma once

#include "clearance_grid.h"
#include "open_list.h"

#include <godot_cpp/variant/vector2.hpp>

#include <cstdint>
#include <vector>

namespace host {

// A place to keep away from: impassable near its centre, dearer to cross further out.
struct Hazard {
    godot::Vector2 center;
    float blocked_radius = 0.0f;
    float costly_radius = 0.0f;
    // Extra cost per metre inside the costly radius.
    float cost = 0.0f;
};

// Routes for a car over a clearance grid: A* over the cells, dearer near walls and hazards, then straightened
// where a straight line costs no more.
class RoutePlanner {
public:
    explicit RoutePlanner(const ClearanceGrid &grid);

    void set_hazards(const std::vector<Hazard> &hazards);
    // From one point to another, both ends included; just the two ends when nothing better is found, and no route
    // when an end is not a number. Valid until the next plan, which reuses its room.
    const std::vector<godot::Vector2> &plan(const godot::Vector2 &from, const godot::Vector2 &to);

private:
    const ClearanceGrid &grid;
    std::vector<float> base_cost;
    std::vector<float> cost;
    // A cell's search state; valid only while its generation is the current search's.
    struct Visit {
        uint32_t generation = 0;
        float best = 0.0f;
        int came_from = -1;
    };
    std::vector<Visit> visits;
    // Kept between searches to spare the allocation.
    OpenList open;
    uint32_t generation = 0;
    // The last search's cells from start to goal, and the route made of them.
    std::vector<int> cells;
    std::vector<godot::Vector2> route;

    // Finds the cells; none when the goal cannot be reached.
    void search(int start, int goal);
    void straighten();
    // Whether the straight line between two cells crosses no cell dearer than the limit.
    bool clear_line(int from, int to, float limit) const;
};

} // namespace host
