#include "autopilot.h"

#include "flat.h"
#include "world_reach.h"

#include <algorithm>
#include <cmath>

namespace host {

using godot::Vector2;

namespace {

// A player takes a moment to read a screen before clicking.
constexpr double READ_SECONDS = 0.5;
constexpr double PLAN_INTERVAL = 1.0;
// Off the route by more than this, the route is planned again from where the car is.
constexpr float OFF_ROUTE = 4.0f;
// The band of heights above the car's wheels in which things are in its way.
constexpr float BAND_LOW = 0.3f;
constexpr float BAND_HIGH = 1.5f;
// A key behind the car costs the turn to it, in metres of straight road.
constexpr float TURN_PENALTY = 12.0f;
// Hazards: a turret's sight, an enemy car's spikes, a burst or a drone about to burst.
constexpr float TURRET_MARGIN = 3.0f;
constexpr float TURRET_COST = 8.0f;
// In a turret's sight the car keeps up speed: the turret aims and locks for over two seconds before it fires, and
// leads a steady car by more than the time it takes to fire.
constexpr float TURRET_PASS_SPEED = 16.0f;
constexpr float ENEMY_CAR_BLOCKED = 3.4f;
constexpr float ENEMY_CAR_COSTLY = 7.0f;
constexpr float ENEMY_CAR_COST = 6.0f;
constexpr float BURST_BLOCKED = 4.5f;
constexpr float DROP_ESCAPE_RADIUS = 7.0f;
constexpr float ESCAPE_DISTANCE = 12.0f;
constexpr float ESCAPE_SPEED = 30.0f;

// Length of the drive from the car through the points in order.
float tour_length(const CarView &car, const std::vector<Vector2> &points) {
    Vector2 at = flat(car.position);
    const Vector2 to_first = points.front() - at;
    const float facing = to_first.length_squared() > 0.0f ? to_first.normalized().dot(flat(car.forward)) : 1.0f;
    float length = TURN_PENALTY * 0.5f * (1.0f - facing);
    for (const Vector2 &point : points) {
        length += at.distance_to(point);
        at = point;
    }
    return length;
}

} // namespace

Autopilot::Autopilot(engine::Runtime &runtime) : runtime(runtime), keys(runtime) {}

void Autopilot::act(const WorldView &view, const LevelLayout &layout, double now) {
    on_screen(view, now);
    switch (view.screen) {
    case WorldView::Screen::Menu:
        keys.release_all();
        press(view, "Start", now);
        break;
    case WorldView::Screen::EndScreen:
        keys.release_all();
        press(view, play_again ? "Restart" : "Main menu", now);
        break;
    case WorldView::Screen::Level:
        if (view.has_car) {
            drive(view, layout, now);
        } else {
            keys.release_all();
        }
        break;
    case WorldView::Screen::None:
        keys.release_all();
        break;
    }
}

void Autopilot::on_screen(const WorldView &view, double now) {
    if (view.screen == screen && view.level_id == screen_level) {
        return;
    }
    screen = view.screen;
    screen_level = view.level_id;
    screen_since = now;
    pressed_here = false;
    goal = Goal();
    follower.follow({});
}

// Once per screen, after a moment, the button with that text.
void Autopilot::press(const WorldView &view, const std::string &text, double now) {
    if (pressed_here || now - screen_since < READ_SECONDS) {
        return;
    }
    const auto button = std::find_if(view.buttons.begin(), view.buttons.end(),
                                     [&](const ButtonView &candidate) { return candidate.text == text; });
    if (button != view.buttons.end()) {
        pressed_here = runtime.press_button(godot::NodePath(button->path.c_str()));
    }
}

void Autopilot::drive(const WorldView &view, const LevelLayout &layout, double now) {
    const CarView &car = view.car;
    // A car thrown out of the world has nowhere to be driven to.
    if (!in_world(car.position)) {
        keys.release_all();
        return;
    }
    prepare_grid(layout, car);
    const Goal wanted = choose_goal(view, layout);
    if (wanted.kind == Goal::Kind::None) {
        keys.release_all();
        return;
    }
    const Vector2 position = flat(car.position);
    const bool new_goal = wanted.kind != goal.kind || wanted.id != goal.id;
    goal = wanted;
    if (new_goal || now >= next_plan || !follower.has_route() || steering.take_stuck()) {
        planner->set_hazards(hazards(view, layout));
        std::vector<Vector2> route = planner->plan(position, goal.point);
        if (goal.then && !route.empty()) {
            const std::vector<Vector2> onward = planner->plan(goal.point, *goal.then);
            if (!onward.empty()) {
                route.insert(route.end(), onward.begin() + 1, onward.end());
            }
        }
        follower.follow(route);
        next_plan = now + PLAN_INTERVAL;
    }
    if (!follower.has_route()) {
        keys.release_all();
        return;
    }
    Guidance guidance = follower.guide(position, flat(car.forward), car.forward_speed, *grid);
    if (guidance.off_route > OFF_ROUTE) {
        next_plan = now;
    }
    if (in_turret_sight(layout, position)) {
        guidance.speed = std::max(guidance.speed, TURRET_PASS_SPEED);
    }
    if (const DroneView *drone = nearby_drop(view)) {
        const Vector2 away = position - flat(drone->position);
        guidance.target =
            position + (away.length_squared() > 0.0f ? away.normalized() : flat(car.forward)) * ESCAPE_DISTANCE;
        guidance.speed = ESCAPE_SPEED;
    }
    std::vector<Vector2> cars;
    for (const Thing &enemy : view.enemy_cars) {
        cars.push_back(flat(enemy.position));
    }
    keys.apply(steering.drive(car, guidance, cars, now, *grid));
}

void Autopilot::prepare_grid(const LevelLayout &layout, const CarView &car) {
    if (grid && grid_level == layout.level_id) {
        return;
    }
    grid_level = layout.level_id;
    grid = std::make_unique<ClearanceGrid>(layout.static_solids, car.position.y + BAND_LOW, car.position.y + BAND_HIGH);
    planner = std::make_unique<RoutePlanner>(*grid);
}

Autopilot::Goal Autopilot::choose_goal(const WorldView &view, const LevelLayout &layout) const {
    Goal exit;
    if (layout.has_exit) {
        exit = Goal{Goal::Kind::Exit, layout.level_id, flat(layout.exit.transform.origin), std::nullopt};
    }
    if (view.door_open || view.keys.empty()) {
        return exit;
    }
    // The order of the keys that makes the shortest drive to the exit; the first of them is the goal.
    std::vector<size_t> order(view.keys.size());
    for (size_t i = 0; i < order.size(); i++) {
        order[i] = i;
    }
    float shortest = -1.0f;
    std::vector<size_t> best;
    std::vector<Vector2> points;
    do {
        points.clear();
        for (size_t index : order) {
            points.push_back(flat(view.keys[index].position));
        }
        if (layout.has_exit) {
            points.push_back(exit.point);
        }
        const float length = tour_length(view.car, points);
        if (shortest < 0.0f || length < shortest) {
            shortest = length;
            best = order;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    const Thing &key = view.keys[best.front()];
    Goal chosen{Goal::Kind::Key, key.id, flat(key.position), std::nullopt};
    if (best.size() > 1) {
        chosen.then = flat(view.keys[best[1]].position);
    } else if (layout.has_exit) {
        chosen.then = exit.point;
    }
    return chosen;
}

std::vector<Hazard> Autopilot::hazards(const WorldView &view, const LevelLayout &layout) const {
    std::vector<Hazard> found;
    for (const TurretView &turret : layout.turrets) {
        found.push_back(Hazard{flat(turret.position), 0.0f, turret.range + TURRET_MARGIN, TURRET_COST});
    }
    for (const Thing &enemy : view.enemy_cars) {
        found.push_back(Hazard{flat(enemy.position), ENEMY_CAR_BLOCKED, ENEMY_CAR_COSTLY, ENEMY_CAR_COST});
    }
    for (const Thing &burst : view.explosions) {
        found.push_back(Hazard{flat(burst.position), BURST_BLOCKED, 0.0f, 0.0f});
    }
    for (const DroneView &drone : view.drones) {
        if (drone.dropping) {
            found.push_back(Hazard{flat(drone.position), BURST_BLOCKED, 0.0f, 0.0f});
        }
    }
    return found;
}

bool Autopilot::in_turret_sight(const LevelLayout &layout, const Vector2 &position) {
    return std::any_of(layout.turrets.begin(), layout.turrets.end(), [&](const TurretView &turret) {
        return position.distance_to(flat(turret.position)) < turret.range;
    });
}

const DroneView *Autopilot::nearby_drop(const WorldView &view) const {
    const Vector2 position = flat(view.car.position);
    for (const DroneView &drone : view.drones) {
        if (drone.dropping && position.distance_to(flat(drone.position)) < DROP_ESCAPE_RADIUS) {
            return &drone;
        }
    }
    return nullptr;
}

} // namespace host
