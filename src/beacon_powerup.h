#pragma once

#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/templates/vector.hpp>

#include <cstdint>

namespace godot {

// The beacon on the car's roof: turrets it touches attack what they would otherwise ignore, until it goes.
class BeaconPowerup : public Area3D {
    GDCLASS(BeaconPowerup, Area3D)

public:
    void _enter_tree() override;
    void _exit_tree() override;

protected:
    static void _bind_methods() {}

private:
    // In order of entry, a turret that entered twice listed twice; by instance id, so a freed one is skipped.
    Vector<uint64_t> affected_turrets;

    void on_body_entered(Node3D *body);
};

} // namespace godot
