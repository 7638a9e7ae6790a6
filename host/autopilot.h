#pragma once

#include "action_keys.h"
#include "burst_dodger.h"
#include "clearance_grid.h"
#include "gate_watch.h"
#include "path_follower.h"
#include "route_planner.h"
#include "steering_controller.h"
#include "world_view.h"

#include <engine/runtime.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

// A player who drives through the game's input actions and buttons only: Start on the menu, the keys and then
// the exit in the level, and Restart or Main menu on the end screen.
class Autopilot {
public:
    explicit Autopilot(engine::Runtime &runtime);

    // What the end screen's button should be: another game, or back to the menu.
    void set_play_again(bool value) { play_again = value; }
    // One frame's decisions, from what is on screen.
    void act(const WorldView &view, const LevelLayout &layout, double now);
    // Why the autopilot cannot go on from the screen it is on, once it knows it cannot.
    const std::optional<std::string> &stuck() const { return stuck_; }
    // The keys it holds down.
    const Controls &held() const { return keys.held(); }

private:
    struct Goal {
        enum class Kind { None, Key, Exit };
        Kind kind = Kind::None;
        uint64_t id = 0;
        godot::Vector2 point;
        // Where the drive goes after the goal, to slow for the turn there in time.
        std::optional<godot::Vector2> then;
    };

    engine::Runtime &runtime;
    ActionKeys keys;
    SteeringController steering;
    PathFollower follower;
    std::unique_ptr<ClearanceGrid> grid;
    std::unique_ptr<RoutePlanner> planner;
    std::unique_ptr<GateWatch> gate_watch;
    uint64_t grid_level = 0;
    bool play_again = false;
    WorldView::Screen screen = WorldView::Screen::None;
    uint64_t screen_level = 0;
    double screen_since = 0.0;
    // When the button of this screen was pressed, and its text.
    std::optional<double> pressed;
    std::string pressed_text;
    std::optional<std::string> stuck_;
    Goal goal;
    double next_plan = 0.0;
    // Bursts and dropping drones by id, with when each was first seen: a few at a time.
    std::vector<std::pair<uint64_t, double>> first_seen;
    // A frame's working lists, kept so that their room is reused from frame to frame.
    std::vector<std::pair<uint64_t, double>> still_seen;
    std::vector<Burst> bursts_found;
    std::vector<Hazard> hazards_found;
    std::vector<godot::Vector2> route;
    std::vector<godot::Vector2> enemy_places;
    std::vector<size_t> tour_order;
    std::vector<size_t> best_order;
    std::vector<godot::Vector2> tour_points;

    void on_screen(const WorldView &view, double now);
    void leave_screen(const WorldView &view, double now);
    const ButtonView *choose_button(const WorldView &view) const;
    void drive(const WorldView &view, const LevelLayout &layout, double now);
    void prepare_grid(const LevelLayout &layout, const CarView &car);
    Goal choose_goal(const WorldView &view, const LevelLayout &layout);
    const std::vector<Hazard> &hazards(const WorldView &view, const LevelLayout &layout);
    // Short of a gate that is down, or will not stay up while the car passes under it, the speed that stops the car.
    float gate_speed(const CarView &car, double now) const;
    static bool drone_near(const WorldView &view, const godot::Vector2 &position);
    static bool in_turret_sight(const LevelLayout &layout, const godot::Vector2 &position);
    // The bursts to keep out of: dropping drones and bursts under way, timed from when each was first seen.
    const std::vector<Burst> &bursts(const WorldView &view, double now);
};

} // namespace host
