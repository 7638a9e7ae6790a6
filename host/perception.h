#pragma once

#include "world_view.h"

#include <cstdint>
#include <unordered_map>

namespace godot {
class Node;
class Node3D;
class Window;
} // namespace godot

namespace host {

// Reads the scene as a player reads the screen: which screen is up and its buttons, the car, the keys, the
// enemies, the hazards and the exit door, by their classes and where they are. It only reads.
class Perception {
public:
    // What the screen shows now. The level's layout is read again when another level appears.
    void look(godot::Window &root, WorldView &view);
    const LevelLayout &layout() const { return layout_; }

private:
    enum class Role { Other, Key, EnemyCar, Drone, Explosion, Turret, Door, Hud };

    LevelLayout layout_;
    // Each of the level's children is recognised once.
    std::unordered_map<uint64_t, Role> roles;
    // Parts looked up once per owner: a door's or drone's animation player, a bumper's shape, the HUD's label.
    std::unordered_map<uint64_t, uint64_t> parts;

    void read_layout(godot::Node &level);
    Role role_of(godot::Node &node);
    void read_screen(godot::Node &level, WorldView &view);
    void read_level_child(godot::Node &child, Role role, WorldView &view);
    void read_beams(WorldView &view);
    void read_enemy_car(godot::Node3D &car, WorldView &view);
    void read_drone(godot::Node3D &drone, WorldView &view);
    void read_door(godot::Node &door, WorldView &view);
    void read_hud(godot::Node &hud, WorldView &view);
    // The named child, remembered by its owner's id.
    godot::Node *part(godot::Node &owner, const char *name);
};

} // namespace host
