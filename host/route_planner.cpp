#include "route_planner.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host {

using godot::Vector2;

namespace {

// Half the car's width and a margin: closer to a wall than this the car scrapes it.
constexpr float SCRAPE_CLEARANCE = 1.4f;
// Within this distance of a wall the route pays more, so that it keeps to the middle of the way.
constexpr float COMFORT_CLEARANCE = 4.0f;
constexpr float WALL_COST = 1.5f;
// Impassable cells stay very dear rather than closed: a car that is against a wall must still find a way out. Dear
// enough that no detour round a thin wall, through turret sight all the way, costs more than going through it.
constexpr float BLOCKED_COST = 400.0f;
// A straight line may cross cells this much dearer than the route it replaces.
constexpr float STRAIGHTEN_SLACK = 0.5f;
// The search leans on its estimate a little: routes at most this much dearer than the best, found far sooner.
constexpr float HEURISTIC_WEIGHT = 1.2f;
// A start this near a kept route's start is the same.
constexpr float SAME_START = 1.0f;

struct Neighbour {
    int dx;
    int dz;
    bool diagonal;
};
// Row by row from the row above: of two equally dear ways into a cell, the one found first stays.
constexpr std::array<Neighbour, 8> NEIGHBOURS{{
    {-1, -1, true},
    {0, -1, false},
    {1, -1, true},
    {-1, 0, false},
    {1, 0, false},
    {-1, 1, true},
    {0, 1, false},
    {1, 1, true},
}};

float cell_base_cost(float clearance) {
    if (clearance < SCRAPE_CLEARANCE) {
        return BLOCKED_COST;
    }
    return 1.0f + std::max(0.0f, COMFORT_CLEARANCE - clearance) * WALL_COST;
}

} // namespace

RoutePlanner::RoutePlanner(const ClearanceGrid &grid)
    : grid(grid), base_cost(size_t(grid.cell_count())), cost(size_t(grid.cell_count())),
      visits(size_t(grid.cell_count())), blocked(size_t(grid.cell_count())) {
    for (int cell = 0; cell < grid.cell_count(); cell++) {
        base_cost[size_t(cell)] = cell_base_cost(grid.clearance(cell));
    }
    cost = base_cost;
    // A route visits a cell at most once: planning never grows these.
    cells.reserve(size_t(grid.cell_count()));
    route.reserve(size_t(grid.cell_count()));
    for (KeptRoute &kept_route : kept) {
        kept_route.points.reserve(size_t(grid.cell_count()));
    }
    open.reserve(size_t(grid.cell_count()));
    note_blocked();
}

void RoutePlanner::set_hazards(const std::vector<Hazard> &hazards) {
    // The grid's moving bodies may have moved since.
    for (int cell = 0; cell < grid.cell_count(); cell++) {
        base_cost[size_t(cell)] = cell_base_cost(grid.clearance(cell));
    }
    cost = base_cost;
    const float cell = grid.cell_size();
    for (const Hazard &hazard : hazards) {
        const float reach = std::max(hazard.blocked_radius, hazard.costly_radius);
        const std::optional<int> low = grid.cell_of(hazard.center - Vector2(reach, reach));
        const std::optional<int> high = grid.cell_of(hazard.center + Vector2(reach, reach));
        if (!low || !high) {
            continue;
        }
        for (int z = *low / grid.width(); z <= *high / grid.width(); z++) {
            for (int x = *low % grid.width(); x <= *high % grid.width(); x++) {
                const int index = z * grid.width() + x;
                const float distance = grid.center_of(index).distance_to(hazard.center);
                float &value = cost[size_t(index)];
                if (distance < hazard.blocked_radius) {
                    value = std::max(value, BLOCKED_COST);
                } else if (distance < hazard.costly_radius) {
                    value += hazard.cost * cell;
                }
            }
        }
    }
    note_blocked();
}

void RoutePlanner::note_blocked() {
    uint8_t changed = 0;
    for (size_t cell = 0; cell < cost.size(); cell++) {
        const uint8_t now = cost[cell] >= BLOCKED_COST ? 1 : 0;
        changed |= uint8_t(blocked[cell] ^ now);
        blocked[cell] = now;
    }
    blocked_revision += changed;
}

void RoutePlanner::forget_routes() {
    for (KeptRoute &kept_route : kept) {
        kept_route.goal = -1;
    }
}

const std::vector<Vector2> &RoutePlanner::plan(const Vector2 &from, const Vector2 &to) {
    route.clear();
    const std::optional<int> start = grid.cell_of(from);
    const std::optional<int> goal = grid.cell_of(to);
    if (!start || !goal) {
        return route;
    }
    if (reuse_kept(from, *goal)) {
        route.back() = to;
        return route;
    }
    search(*start, *goal);
    if (cells.size() < 2) {
        route.push_back(from);
        route.push_back(to);
    } else {
        straighten();
        route.front() = from;
        route.back() = to;
    }
    keep(*goal);
    return route;
}

bool RoutePlanner::reuse_kept(const Vector2 &from, int goal) {
    for (const KeptRoute &kept_route : kept) {
        const std::vector<Vector2> &points = kept_route.points;
        if (kept_route.goal == goal && kept_route.blocked_revision == blocked_revision && points.size() >= 2 &&
            from.distance_to(points.front()) <= SAME_START) {
            route.push_back(from);
            route.insert(route.end(), points.begin() + 1, points.end());
            return true;
        }
    }
    return false;
}

void RoutePlanner::keep(int goal) {
    KeptRoute *slot = &kept[next_kept];
    for (KeptRoute &kept_route : kept) {
        if (kept_route.goal == goal) {
            slot = &kept_route;
        }
    }
    if (slot == &kept[next_kept]) {
        next_kept = (next_kept + 1) % std::size(kept);
    }
    slot->goal = goal;
    slot->blocked_revision = blocked_revision;
    slot->points = route;
}

void RoutePlanner::search(int start, int goal) {
    generation++;
    open.clear();
    const int width = grid.width();
    const int height = grid.height();
    const int goal_x = goal % width;
    const int goal_z = goal / width;
    const float cell = grid.cell_size();
    int offsets[NEIGHBOURS.size()];
    float steps[NEIGHBOURS.size()];
    for (size_t n = 0; n < NEIGHBOURS.size(); n++) {
        offsets[n] = NEIGHBOURS[n].dz * width + NEIGHBOURS[n].dx;
        steps[n] = (NEIGHBOURS[n].diagonal ? float(M_SQRT2) : 1.0f) * cell;
    }
    // The octile distance: the length of the best 8-way path over open ground.
    auto heuristic = [&](int x, int z) {
        const int dx = std::abs(x - goal_x);
        const int dz = std::abs(z - goal_z);
        const int diagonal = std::min(dx, dz);
        return HEURISTIC_WEIGHT * cell * (float(M_SQRT2) * float(diagonal) + float(std::max(dx, dz) - diagonal));
    };
    visits[size_t(start)] = Visit{generation, 0.0f, -1};
    open.push(heuristic(start % width, start / width), start);
    while (!open.empty()) {
        float priority = 0.0f;
        int index = 0;
        open.pop(priority, index);
        if (index == goal) {
            break;
        }
        const int x = index % width;
        const int z = index / width;
        const float here_best = visits[size_t(index)].best;
        if (priority > here_best + heuristic(x, z) + 1e-3f) {
            continue;
        }
        const float here_cost = cost[size_t(index)];
        const bool on_edge = x == 0 || z == 0 || x == width - 1 || z == height - 1;
        for (size_t n = 0; n < NEIGHBOURS.size(); n++) {
            const int nx = x + NEIGHBOURS[n].dx;
            const int nz = z + NEIGHBOURS[n].dz;
            if (on_edge && (nx < 0 || nz < 0 || nx >= width || nz >= height)) {
                continue;
            }
            const int next = index + offsets[n];
            const float value = here_best + 0.5f * (here_cost + cost[size_t(next)]) * steps[n];
            Visit &visit = visits[size_t(next)];
            if (visit.generation == generation && visit.best <= value) {
                continue;
            }
            visit = Visit{generation, value, index};
            open.push(value + heuristic(nx, nz), next);
        }
    }
    cells.clear();
    if (visits[size_t(goal)].generation != generation) {
        return;
    }
    for (int index = goal; index >= 0; index = visits[size_t(index)].came_from) {
        cells.push_back(index);
    }
    std::reverse(cells.begin(), cells.end());
}

void RoutePlanner::straighten() {
    route.push_back(grid.center_of(cells.front()));
    size_t anchor = 0;
    while (anchor + 1 < cells.size()) {
        size_t reach = anchor + 1;
        float dearest = std::max(cost[size_t(cells[anchor])], cost[size_t(cells[reach])]);
        for (size_t next = reach + 1; next < cells.size(); next++) {
            dearest = std::max(dearest, cost[size_t(cells[next])]);
            if (!clear_line(cells[anchor], cells[next], dearest + STRAIGHTEN_SLACK)) {
                break;
            }
            reach = next;
        }
        route.push_back(grid.center_of(cells[reach]));
        anchor = reach;
    }
}

bool RoutePlanner::clear_line(int from, int to, float limit) const {
    const Vector2 a = grid.center_of(from);
    const Vector2 b = grid.center_of(to);
    const int steps = std::max(1, int(std::ceil(a.distance_to(b) / (0.5f * grid.cell_size()))));
    for (int i = 1; i < steps; i++) {
        // Between two cells' centres: always a cell.
        if (cost[size_t(*grid.cell_of(a.lerp(b, float(i) / float(steps))))] > limit) {
            return false;
        }
    }
    return true;
}

} // namespace host
