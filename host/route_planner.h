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
// where a straight line costs no more. A route from about the same start to the same goal cell is reused while no
// cell has become blocked or free since it was found: the drive on from a goal, planned again with the drive to it,
// is searched once.
class RoutePlanner {
public:
    explicit RoutePlanner(const ClearanceGrid &grid);

    void set_hazards(const std::vector<Hazard> &hazards);
    // From one point to another, both ends included; just the two ends when nothing better is found, and no route
    // when an end is not a number. Valid until the next plan, which reuses its room.
    const std::vector<godot::Vector2> &plan(const godot::Vector2 &from, const godot::Vector2 &to);
    // The next plans search afresh: the routes found so far are not to be reused.
    void forget_routes();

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
    // Which cells are blocked, and a count that moves on whenever that changes.
    std::vector<uint8_t> blocked;
    uint64_t blocked_revision = 0;
    struct KeptRoute {
        int goal = -1;
        uint64_t blocked_revision = 0;
        std::vector<godot::Vector2> points;
    };
    // The last routes to two goals: the drive to a goal and the one on from it are planned together.
    KeptRoute kept[2];
    size_t next_kept = 0;

    void note_blocked();
    // A kept route to the goal cell from about the same start, into the route; false when there is none.
    bool reuse_kept(const godot::Vector2 &from, int goal);
    void keep(int goal);

    // Finds the cells; none when the goal cannot be reached.
    void search(int start, int goal);
    void straighten();
    // Whether the straight line between two cells crosses no cell dearer than the limit.
    bool clear_line(int from, int to, float limit) const;
};

} // namespace host
