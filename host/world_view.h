#pragma once

#include "solid.h"

#include <godot_cpp/variant/rect2.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The player's car as the screen shows it: where it is, where it points and how it moves.
struct CarView {
    uint64_t id = 0;
    godot::Vector3 position;
    // Flat unit vectors of the car's front and left.
    godot::Vector3 forward;
    godot::Vector3 left;
    godot::Vector3 velocity;
    float forward_speed = 0.0f;
    // Turning rate round the vertical, positive to the left.
    float yaw_rate = 0.0f;
    std::vector<Solid> shapes;
};

struct Thing {
    uint64_t id = 0;
    godot::Vector3 position;
};

struct DroneView : Thing {
    // Dropping on the spot it reached: it explodes there a moment later.
    bool dropping = false;
};

// Something that hurts the car when it touches it.
struct DamageSource {
    enum class Kind { Beam, Explosion, Bumper };
    Kind kind;
    uint64_t id = 0;
    // Its shapes: this many of the view's damage shapes, from the first.
    size_t first_shape = 0;
    size_t shape_count = 0;
};

struct BeamView {
    uint64_t id = 0;
    godot::Vector3 from;
    godot::Vector3 to;
};

struct TurretView : Thing {
    // How far it sees.
    float range = 0.0f;
};

struct ButtonView {
    std::string path;
    std::string text;
    // Where it is on the screen.
    godot::Rect2 rect;
};

// What is on screen this frame.
struct WorldView {
    enum class Screen { None, Menu, Level, EndScreen };

    Screen screen = Screen::None;
    // The level node of the screen, to tell one level from the next.
    uint64_t level_id = 0;
    // The screen's visible buttons, in tree order.
    std::vector<ButtonView> buttons;
    // The game's menu or end screen node, whose buttons have names of their own; empty on other screens.
    std::string ui_path;

    bool has_car = false;
    CarView car;
    std::vector<Thing> keys;
    std::vector<Thing> enemy_cars;
    std::vector<DroneView> drones;
    std::vector<BeamView> beams;
    // Beams of the turret on the car's roof, which hurt enemies only.
    std::vector<BeamView> roof_beams;
    std::vector<Thing> explosions;
    std::vector<DamageSource> damage_sources;
    std::vector<Solid> damage_shapes;
    // The shapes of the level's bodies that move (doors, lifts), where they are now.
    std::vector<Solid> moving_solids;
    // Whether the exit door has opened, or is opening.
    bool door_open = false;
    // The HUD's lines, newest first.
    std::string hud_text;

    // Empty for the next frame, its lists keeping their room, so that a frame like the last allocates nothing.
    void clear() {
        screen = Screen::None;
        level_id = 0;
        buttons.clear();
        ui_path.clear();
        has_car = false;
        std::vector<Solid> car_shapes = std::move(car.shapes);
        car_shapes.clear();
        car = CarView();
        car.shapes = std::move(car_shapes);
        keys.clear();
        enemy_cars.clear();
        explosions.clear();
        drones.clear();
        beams.clear();
        roof_beams.clear();
        damage_sources.clear();
        damage_shapes.clear();
        moving_solids.clear();
        door_open = false;
        hud_text.clear();
    }
};

// What stays put in a level: read once when it appears.
struct LevelLayout {
    uint64_t level_id = 0;
    std::vector<Solid> static_solids;
    // Bodies their nodes move, read again each frame.
    std::vector<uint64_t> moving_bodies;
    std::vector<TurretView> turrets;
    std::vector<godot::Vector3> player_spawns;
    std::vector<godot::Vector3> enemy_spawns;
    bool has_exit = false;
    Solid exit;
};

} // namespace host
