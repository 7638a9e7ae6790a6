#pragma once

#include "world_view.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace godot {
class Node;
class Window;
} // namespace godot

namespace host {

// Reads the scene as a player reads the screen: which screen is up and its buttons, the car, the keys, the
// enemies, the hazards and the exit door, by their classes and where they are. It only reads. Each node is
// recognised once, by its instance id, and its shapes' sizes are read then; each frame reads where things are.
class Perception {
public:
    // What the screen shows now. The level's layout is read again when another level appears.
    void look(godot::Window &root, WorldView &view);
    const LevelLayout &layout() const { return layout_; }
    // The nodes it remembers.
    size_t known_count() const { return known.size(); }

private:
    enum class Role { Other, Level, PlayerCar, Key, EnemyCar, Drone, Explosion, Door, Hud, Beam };

    // A shape as first seen: its kind and sizes; its place is read each frame.
    struct ShapeRef {
        uint64_t id = 0;
        Solid local;
    };

    struct Known {
        Role role = Role::Other;
        // The node, for the ids of children met while walking their parent: ids are never reused.
        godot::Node *node = nullptr;
        // A named part: an animation player, the HUD's label, the car's roof slot.
        uint64_t part = 0;
        // Its shapes, or for an enemy car its spikes' shapes.
        std::vector<ShapeRef> shapes;
    };

    LevelLayout layout_;
    WorldView::Screen level_screen = WorldView::Screen::None;
    uint64_t screen_ui = 0;
    std::unordered_map<uint64_t, Known> known;
    // The count at which what has left the scene is next forgotten: twice what was left after the last time, so
    // that forgetting costs little per node.
    size_t forget_at = 0;

    const Known &recognise(godot::Node &node);
    void forget_departed();
    void read_layout(godot::Node &level);
    void read_level_child(const Known &child, WorldView &view) const;
    void read_beams(godot::Node &turret, WorldView &view);
    void read_roof_beams(const Known &car, WorldView &view);
    // The beam's capsule where it is now, as the line it covers; nothing for a beam gone or without its capsule.
    std::optional<Solid> placed_beam(godot::Node &child, BeamView &line);
    void read_car(const Known &car, CarView &view) const;
};

} // namespace host
