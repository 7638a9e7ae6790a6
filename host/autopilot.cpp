#include "autopilot.h"

#include "flat.h"
#include "screen_announcer.h"
#include "world_reach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace host {

using godot::Vector2;

namespace {

// A player takes a moment to read a screen before clicking.
constexpr double READ_SECONDS = 0.5;
// A press that leaves the screen as it was this long did nothing.
constexpr double NOTHING_CHANGED_SECONDS = 5.0;
constexpr double PLAN_INTERVAL = 1.0;
// Room for the routes a level gives, so that planning seldom allocates.
constexpr size_t ROUTE_ROOM = 256;
// Room for as many enemies, bursts and hazards as a level has at once, so that one more seldom allocates.
constexpr size_t THINGS_ROOM = 64;
// Off the route by more than this, the route is planned again from where the car is.
constexpr float OFF_ROUTE = 4.0f;
// The band of heights above the car's wheels in which things are in its way.
constexpr float BAND_LOW = 0.3f;
constexpr float BAND_HIGH = 1.5f;
// A key behind the car costs the turn to it, in metres of straight road.
constexpr float TURN_PENALTY = 12.0f;
// A key is taken when the car's body passes this near its middle.
constexpr float GOAL_TOLERANCE = 1.5f;
// Hazards: a turret's sight, an enemy car's spikes, a burst or a drone about to burst.
constexpr float TURRET_MARGIN = 3.0f;
constexpr float TURRET_COST = 8.0f;
// In a turret's sight the car keeps up speed: the turret aims and locks for over two seconds before it fires, and
// leads a steady car by more than the time it takes to fire.
constexpr float TURRET_PASS_SPEED = 16.0f;
// Near a drone the car keeps moving.
constexpr float DRONE_NEAR = 15.0f;
constexpr float DRONE_EVASION_SPEED = 9.0f;
constexpr float ENEMY_CAR_BLOCKED = 3.4f;
constexpr float ENEMY_CAR_COSTLY = 7.0f;
constexpr float ENEMY_CAR_COST = 6.0f;
constexpr float BURST_BLOCKED = 4.5f;
// A drone's drop plays this long before it bursts, and the burst hurts for this long; a drop seen a frame late
// bursts a little early.
constexpr double DROP_SECONDS = 0.6;
constexpr double BURST_SECONDS = 0.5;
constexpr double BURST_EARLY = 0.1;
// Gates: how far ahead along the route the car looks for them, how near the route must pass to go under one, and
// how far short of one it stops. Once this near, it is under the gate and goes on.
constexpr float GATE_LOOK_AHEAD = 25.0f;
constexpr float GATE_MARGIN = 1.5f;
constexpr float GATE_STOP_GAP = 2.5f;
constexpr float GATE_COMMITTED = 1.0f;
// To pass, the car drives its own length and the margin past the gate, speeding up at about this rate (less than
// its best, for the turns on the way); it stops off the accelerator at about the rate below, taken low.
constexpr float PASS_LENGTH = 5.0f;
constexpr float PASS_ACCELERATION = 12.0f;
constexpr float COAST_DECELERATION = 15.0f;
constexpr double GATE_SAFETY_SECONDS = 0.6;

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

std::string seconds_text(double seconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g s", seconds);
    return text;
}

} // namespace

Autopilot::Autopilot(engine::Runtime &runtime) : runtime(runtime), keys(runtime) {
    route.reserve(ROUTE_ROOM);
    for (auto *list : {&first_seen, &still_seen}) {
        list->reserve(THINGS_ROOM);
    }
    bursts_found.reserve(THINGS_ROOM);
    hazards_found.reserve(THINGS_ROOM);
    enemy_places.reserve(THINGS_ROOM);
}

void Autopilot::act(const WorldView &view, const LevelLayout &layout, double now) {
    on_screen(view, now);
    if (view.screen == WorldView::Screen::Level && view.has_car) {
        drive(view, layout, now);
        return;
    }
    keys.release_all();
    if (view.screen != WorldView::Screen::None) {
        leave_screen(view, now);
    }
}

void Autopilot::on_screen(const WorldView &view, double now) {
    if (view.screen == screen && view.level_id == screen_level) {
        return;
    }
    screen = view.screen;
    screen_level = view.level_id;
    screen_since = now;
    pressed = std::nullopt;
    goal = Goal();
    follower.follow({});
}

// The game's menu and end screen name their buttons; on other screens the button is known by its text.
const ButtonView *Autopilot::choose_button(const WorldView &view) const {
    const auto first_with = [&](std::string ButtonView::*field, const std::string &value) -> const ButtonView * {
        const auto found = std::find_if(view.buttons.begin(), view.buttons.end(),
                                        [&](const ButtonView &button) { return button.*field == value; });
        return found != view.buttons.end() ? &*found : nullptr;
    };
    const auto named = [&](const char *name) { return first_with(&ButtonView::path, view.ui_path + "/" + name); };
    const auto titled = [&](const char *text) { return first_with(&ButtonView::text, text); };
    switch (view.screen) {
    case WorldView::Screen::Menu:
        return named("StartButton");
    case WorldView::Screen::EndScreen:
        return named(play_again ? "RestartButton" : "MainMenuButton");
    case WorldView::Screen::Level:
        if (const ButtonView *start = titled("Start")) {
            return start;
        }
        return titled(play_again ? "Restart" : "Main menu");
    case WorldView::Screen::None:
        break;
    }
    return nullptr;
}

// Once per screen, after a moment, the button that goes on. A screen the autopilot cannot leave ends the run
// with a word on why, rather than waiting out the time.
void Autopilot::leave_screen(const WorldView &view, double now) {
    if (stuck_ || now - screen_since < READ_SECONDS) {
        return;
    }
    const std::string screen_text = ScreenAnnouncer::describe(view);
    if (pressed) {
        if (now - *pressed >= NOTHING_CHANGED_SECONDS) {
            stuck_ = "pressing " + pressed_text + " on the " + screen_text + " changed nothing in " +
                     seconds_text(NOTHING_CHANGED_SECONDS);
        }
        return;
    }
    const ButtonView *button = choose_button(view);
    if (button == nullptr) {
        // The screen may still change by itself.
        if (now - screen_since >= READ_SECONDS + NOTHING_CHANGED_SECONDS) {
            stuck_ = "no button to press on the " + screen_text;
        }
        return;
    }
    pressed_text = button->text;
    if (!runtime.press_button(godot::NodePath(button->path.c_str()))) {
        stuck_ = "the " + screen_text + " refused a press of " + pressed_text;
        return;
    }
    pressed = now;
}

void Autopilot::drive(const WorldView &view, const LevelLayout &layout, double now) {
    const CarView &car = view.car;
    // A car thrown out of the world has nowhere to be driven to.
    if (!in_world(car.position)) {
        keys.release_all();
        return;
    }
    prepare_grid(layout, car);
    gate_watch->watch(view.moving_solids, now);
    grid->place_moving(gate_watch->obstacles());
    const Goal wanted = choose_goal(view, layout);
    if (wanted.kind == Goal::Kind::None) {
        keys.release_all();
        return;
    }
    const Vector2 position = flat(car.position);
    const bool new_goal = wanted.kind != goal.kind || wanted.id != goal.id;
    goal = wanted;
    bool replan = new_goal || now >= next_plan || !follower.has_route();
    // A car stuck on its route needs another.
    if (!replan && steering.take_stuck()) {
        planner->forget_routes();
        replan = true;
    }
    if (replan) {
        planner->set_hazards(hazards(view, layout));
        route = planner->plan(position, goal.point);
        if (goal.then && !route.empty()) {
            const std::vector<Vector2> &onward = planner->plan(goal.point, *goal.then);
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
    // A drone drops where the car will be: a car crawling for the turn after a key is one it cannot miss.
    if (drone_near(view, position)) {
        guidance.speed = std::max(guidance.speed, DRONE_EVASION_SPEED);
    }
    // The goal itself must be met, not only passed near, in a turret's sight too: a key missed at speed is come back
    // for, longer in its sight.
    guidance.speed =
        std::min(guidance.speed, PathFollower::reaching_speed(position, flat(car.forward), goal.point, GOAL_TOLERANCE));
    guidance.speed = std::min(guidance.speed, gate_speed(car, now));
    enemy_places.clear();
    for (const Thing &enemy : view.enemy_cars) {
        enemy_places.push_back(flat(enemy.position));
    }
    const Controls held = steering.drive(car, guidance, enemy_places, now, *grid);
    keys.apply(BurstDodger::dodge(car, held, bursts(view, now), now, *grid).value_or(held));
}

void Autopilot::prepare_grid(const LevelLayout &layout, const CarView &car) {
    if (grid && grid_level == layout.level_id) {
        return;
    }
    grid_level = layout.level_id;
    grid = std::make_unique<ClearanceGrid>(layout.static_solids, car.position.y + BAND_LOW, car.position.y + BAND_HIGH);
    planner = std::make_unique<RoutePlanner>(*grid);
    gate_watch = std::make_unique<GateWatch>(car.position.y + BAND_LOW, car.position.y + BAND_HIGH);
}

Autopilot::Goal Autopilot::choose_goal(const WorldView &view, const LevelLayout &layout) {
    Goal exit;
    if (layout.has_exit) {
        exit = Goal{Goal::Kind::Exit, layout.level_id, flat(layout.exit.transform.origin), std::nullopt};
    }
    if (view.door_open || view.keys.empty()) {
        return exit;
    }
    // The order of the keys that makes the shortest drive to the exit; the first of them is the goal.
    std::vector<size_t> &order = tour_order;
    order.resize(view.keys.size());
    for (size_t i = 0; i < order.size(); i++) {
        order[i] = i;
    }
    float shortest = -1.0f;
    std::vector<size_t> &best = best_order;
    std::vector<Vector2> &points = tour_points;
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

const std::vector<Hazard> &Autopilot::hazards(const WorldView &view, const LevelLayout &layout) {
    std::vector<Hazard> &found = hazards_found;
    found.clear();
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

float Autopilot::gate_speed(const CarView &car, double now) const {
    float speed = std::numeric_limits<float>::max();
    for (const GateWatch::Gate &gate : gate_watch->gates(now)) {
        const std::optional<float> at = follower.distance_to(gate.solid, GATE_MARGIN, GATE_LOOK_AHEAD);
        // Under the gate already, the car goes on.
        if (!at || *at < GATE_COMMITTED) {
            continue;
        }
        // From its speed, pressing on, the car covers d metres in (sqrt(v^2 + 2ad) - v) / a seconds.
        const float v = std::max(car.forward_speed, 0.0f);
        const float passing = (std::sqrt(v * v + 2.0f * PASS_ACCELERATION * (*at + PASS_LENGTH)) - v) / PASS_ACCELERATION;
        if (gate.open_for && *gate.open_for > double(passing) + GATE_SAFETY_SECONDS) {
            continue;
        }
        speed = std::min(speed, std::sqrt(2.0f * COAST_DECELERATION * std::max(0.0f, *at - GATE_STOP_GAP)));
    }
    return speed;
}

bool Autopilot::drone_near(const WorldView &view, const Vector2 &position) {
    return std::any_of(view.drones.begin(), view.drones.end(), [&](const DroneView &drone) {
        return flat(drone.position).distance_to(position) < DRONE_NEAR;
    });
}

bool Autopilot::in_turret_sight(const LevelLayout &layout, const Vector2 &position) {
    return std::any_of(layout.turrets.begin(), layout.turrets.end(), [&](const TurretView &turret) {
        return position.distance_to(flat(turret.position)) < turret.range;
    });
}

// A dropping drone bursts where it is once its drop has played; a burst under way lasts a moment more.
const std::vector<Burst> &Autopilot::bursts(const WorldView &view, double now) {
    still_seen.clear();
    std::vector<Burst> &found = bursts_found;
    found.clear();
    const auto seen_since = [&](uint64_t id) {
        const auto is_id = [&](const std::pair<uint64_t, double> &entry) { return entry.first == id; };
        const auto again = std::find_if(still_seen.begin(), still_seen.end(), is_id);
        if (again != still_seen.end()) {
            return again->second;
        }
        const auto known = std::find_if(first_seen.begin(), first_seen.end(), is_id);
        still_seen.emplace_back(id, known != first_seen.end() ? known->second : now);
        return still_seen.back().second;
    };
    for (const DroneView &drone : view.drones) {
        if (drone.dropping) {
            const double since = seen_since(drone.id);
            found.push_back(
                Burst{flat(drone.position), since + DROP_SECONDS - BURST_EARLY, since + DROP_SECONDS + BURST_SECONDS});
        }
    }
    for (const Thing &burst : view.explosions) {
        const double since = seen_since(burst.id);
        found.push_back(Burst{flat(burst.position), now, since + BURST_SECONDS});
    }
    first_seen.swap(still_seen);
    return found;
}

} // namespace host
