#pragma once

#include "car_physics.h"
#include "utils/player_interface.h"

#include <godot_cpp/classes/input_event.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/variant/transform3d.hpp>

#include <cstdint>

namespace godot {

class PlayerInput;

// The car the player drives: input actions become the model's requests, it carries one roof
// item at a time for a while, and its last hit point ends the game.
class CarPlayer : public CarPhysics, public IPlayer {
    GDCLASS(CarPlayer, CarPhysics)

public:
    void _ready() override;
    void _process(double delta) override;

    void set_player_input(PlayerInput *input) override;
    Node *to_node() override;
    void place_at(const Transform3D &transform) override;

    void equip_turret();
    void equip_beacon();
    void equip_shield();
    int32_t get_hit_points() const { return hit_points; }
    // Replaces whatever the roof carries; an unset scene, or one whose root is no Node3D, mounts nothing.
    void mount_roof_item(const Ref<PackedScene> &scene);
    void clear_roof_slot();

    // The damage call of beams and damage areas, made by name.
    void damage();

    Ref<PackedScene> get_turret_scene() const { return turret_scene; }
    void set_turret_scene(const Ref<PackedScene> &value) { turret_scene = value; }
    Ref<PackedScene> get_beacon_scene() const { return beacon_scene; }
    void set_beacon_scene(const Ref<PackedScene> &value) { beacon_scene = value; }
    Ref<PackedScene> get_shield_scene() const { return shield_scene; }
    void set_shield_scene(const Ref<PackedScene> &value) { shield_scene = value; }

protected:
    static void _bind_methods();

private:
    int32_t hit_points = 5;
    // Seconds on the engine's tick clock.
    double roof_item_expiry = 0.0;
    Node3D *roof_slot = nullptr;
    Ref<PackedScene> turret_scene;
    Ref<PackedScene> beacon_scene;
    Ref<PackedScene> shield_scene;
    float throttle_scale = 40.0f;
    float steering_scale = 0.7f;
    float roof_item_duration = 10.0f;

    void on_steer(const Ref<InputEvent> &event, float value);
    void on_accelerate(const Ref<InputEvent> &event, float value);
    void on_brake(const Ref<InputEvent> &event, float value);
};

} // namespace godot
