#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <cstdint>

namespace godot {

class AnimationPlayer;
class CarPlayer;
class NavigationAgent3D;

// A flying enemy: it follows the navigation path to where the player's car will be, drops there and
// explodes.
class Drone : public Node3D {
    GDCLASS(Drone, Node3D)

public:
    enum DroneState : int32_t {
        CHASING,
        DROPPING,
    };

    void _ready() override;
    void _process(double delta) override;

    DroneState get_state() const { return state; }

    Ref<PackedScene> get_explosion_scene() const;
    void set_explosion_scene(const Ref<PackedScene> &value);

protected:
    static void _bind_methods();

private:
    int32_t retarget_interval = 10;
    int32_t frames_until_retarget = 10;
    float speed = 30.0f;
    float lead_time = 2.0f;
    DroneState state = CHASING;
    // The chased car, by instance id: it is freed when its slot is despawned.
    uint64_t target = 0;
    Ref<PackedScene> explosion_scene;
    NavigationAgent3D *nav_agent = nullptr;
    AnimationPlayer *animation_player = nullptr;

    CarPlayer *find_target();
    void update_target();
    void chase(double delta);
    // False when there is no car to chase, or no agent to chase it with.
    bool move_along_path(double delta);
    // The basis facing `direction`; a direction without a heading leaves r_basis as it is.
    static void face(const Vector3 &direction, Basis &r_basis);
    void drop();
    void explode();
};

} // namespace godot
